// gallery.exe: shows every control of the window library (see gallery_forms.hpp); the end-to-end
// test gallery_e2e drives it.
#include <windows.h>

#include "gallery_exit_code.hpp"
#include "gallery_forms.hpp"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  using namespace gallery;
  ui::Application& app = ui::Application::Get();
  app.SetTitle("Gallery");
  Gallery = &app.CreateForm<TGallery>();
  app.CreateForm<TBrokenForm>();
  ModalForm = &app.CreateForm<TModalForm>();
  BackdropForm = &app.CreateForm<TBackdropForm>();
  app.Run();
  return GalleryExitCode(facts.modal_close_handler_runs, facts.modal_returns, facts.modal_visible_after_return,
                         facts.main_close_handler_ran);
}
