// The gallery's exit code tells what happened after its windows were gone, which the end-to-end
// test cannot see any other way: how often the modal form's close handler ran, how often
// ShowModal returned, whether the modal form was still visible when it last returned, and whether
// the main form's close handler ran.
#pragma once

constexpr int GalleryExitCode(int modal_close_handler_runs, int modal_returns, bool modal_visible_after_return,
                              bool main_close_handler_ran) {
  return 1000 + 100 * modal_close_handler_runs + 10 * modal_returns + 2 * main_close_handler_ran +
         modal_visible_after_return;
}
