# Draws the About window's credits picture and compiles it in: run with cmake -P.
#   -DCONVERT=... -DCJPEG=... -DWORK_DIR=... -DOUTPUT_JPEG=... -DOUTPUT_CPP=...
# ImageMagick draws it (gradient, the product name and credit lines in the DejaVu
# fonts), cjpeg writes it as a progressive JPEG, and the bytes become a C++ array.
set(ppm ${WORK_DIR}/credits.ppm)
execute_process(
  COMMAND ${CONVERT} -size 400x300 "gradient:#183070-#02040c"
    -fill "#f0c040" -draw "rectangle 60,96 340,99"
    -font DejaVu-Sans-Bold -pointsize 44 -fill white -annotate +92+82 ORVEX
    -font DejaVu-Sans -pointsize 15 -fill "#d0d8f0" -annotate +60+126 "Game Installer"
    -font DejaVu-Sans-Mono -pointsize 12 -fill "#a0b0d8"
    -annotate +60+170 "Program    the Orvex installer team"
    -annotate +60+190 "NFO font   after public-domain misc-fixed"
    -annotate +60+210 "Music      played with libopenmpt"
    -annotate +60+230 "Pictures   decoded with libjpeg"
    ppm:${ppm}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "convert could not draw the credits picture (needs ImageMagick and the DejaVu fonts)")
endif()
execute_process(COMMAND ${CJPEG} -progressive -quality 92 -outfile ${OUTPUT_JPEG} ${ppm} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cjpeg could not write ${OUTPUT_JPEG}")
endif()

file(READ ${OUTPUT_JPEG} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){24})" "\\1\n  " bytes "${bytes}")
file(WRITE ${OUTPUT_CPP}
"// Made at build time from the drawn credits picture; not stored in the repository.
#include \"about/credits_picture.hpp\"

namespace orvex::about {
namespace {
constexpr std::uint8_t kCreditsJpeg[] = {
  ${bytes}
};
}  // namespace

std::span<const std::uint8_t> CreditsPicture() { return kCreditsJpeg; }

}  // namespace orvex::about
")
