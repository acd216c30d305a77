// Writes the setup program's icon: one 32 x 32 image in 16 colours (4 bits a pixel, the classic
// VGA palette), a package with a yellow arrow pointing into it. Built and run on the build
// machine; the drawing below is the icon's source.
//
//   make_icon OUTPUT.ico
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// One character a pixel: a hexadecimal digit is a palette index, '.' is transparent.
const char* const kPicture[32] = {
    "............00000000............",
    "............0BBBBBB0............",
    "............0BBBBBB0............",
    "............0BBBBBB0............",
    "............0BBBBBB0............",
    "............0BBBBBB0............",
    "............0BBBBBB0............",
    "............0BBBBBB0............",
    "......0000000BBBBBB0000000......",
    "......0BBBBBBBBBBBBBBBBBB0......",
    "......00BBBBBBBBBBBBBBBB00......",
    ".....6600BBBBBBBBBBBBBB0066.....",
    "....6EEE00BBBBBBBBBBBB00EEE6....",
    "....6EEEE00BBBBBBBBBB00EEEE6....",
    "...6EEEEEE00BBBBBBBB00EEEEEE6...",
    "...6EEEEEEE00BBBBBB00EEEEEEE6...",
    "...4CCCCCCCC00BBBB00CCCCCCCC4...",
    "...4ECCCCCCCC00BB00CCCCCCCCC4...",
    "...4ECCCCCCCCC0000CCCCCCCCCC4...",
    "...4ECCCCCCCCCCCCCCCCCCCCCCC4...",
    "...4ECCCCCCCCCCCCCCCCCCCCCCC4...",
    "...4ECCCFFFFFFFFFFFFFFFFCCCC4...",
    "...4ECCCFFFFFFFFFFFFFFFFCCCC4...",
    "...4ECCCFF888888888888FFCCCC4...",
    "...4ECCCFFFFFFFFFFFFFFFFCCCC4...",
    "...4ECCCFFFFFFFFFFFFFFFFCCCC4...",
    "...4ECCCCCCCCCCCCCCCCCCCCCCC4...",
    "...4ECCCCCCCCCCCCCCCCCCCCCCC4...",
    "...4ECCCCCCCCCCCCCCCCCCCCCCC4...",
    "...4ECCCCCCCCCCCCCCCCCCCCCCC4...",
    "...44444444444444444444444444...",
    "................................",
};

// The 16 colours of the VGA palette, as red, green, blue.
const std::uint8_t kPalette[16][3] = {
    {0, 0, 0},     {128, 0, 0},   {0, 128, 0},   {128, 128, 0}, {0, 0, 128},   {128, 0, 128},
    {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0}, {0, 255, 0},   {255, 255, 0},
    {0, 0, 255},   {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
};

constexpr int kSize = 32;

void Put16(std::vector<std::uint8_t>& out, unsigned value) {
  out.push_back(value & 0xFF);
  out.push_back((value >> 8) & 0xFF);
}
void Put32(std::vector<std::uint8_t>& out, unsigned value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

int IndexOf(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;  // transparent
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_icon OUTPUT.ico\n");
    return 2;
  }
  constexpr unsigned kColourBytes = kSize * kSize / 2;  // 4 bits a pixel; rows of 16 bytes
  constexpr unsigned kMaskBytes = kSize * kSize / 8;    // 1 bit a pixel; rows of 4 bytes
  constexpr unsigned kImageBytes = 40 + 16 * 4 + kColourBytes + kMaskBytes;

  std::vector<std::uint8_t> ico;
  // The icon directory with its one entry.
  Put16(ico, 0);
  Put16(ico, 1);  // an icon
  Put16(ico, 1);  // one image
  ico.push_back(kSize);
  ico.push_back(kSize);
  ico.push_back(16);  // colours
  ico.push_back(0);
  Put16(ico, 1);  // planes
  Put16(ico, 4);  // bits a pixel
  Put32(ico, kImageBytes);
  Put32(ico, 6 + 16);  // the image follows the directory
  // The image: a bitmap header whose height counts the colour rows and the mask rows.
  Put32(ico, 40);
  Put32(ico, kSize);
  Put32(ico, kSize * 2);
  Put16(ico, 1);
  Put16(ico, 4);
  Put32(ico, 0);  // uncompressed
  Put32(ico, kColourBytes + kMaskBytes);
  Put32(ico, 0);
  Put32(ico, 0);
  Put32(ico, 16);
  Put32(ico, 0);
  for (const auto& rgb : kPalette) {
    ico.push_back(rgb[2]);
    ico.push_back(rgb[1]);
    ico.push_back(rgb[0]);
    ico.push_back(0);
  }
  // Rows bottom-up; a transparent pixel is colour 0 with its mask bit set.
  for (int y = kSize - 1; y >= 0; --y) {
    for (int x = 0; x < kSize; x += 2) {
      const int left = IndexOf(kPicture[y][x]);
      const int right = IndexOf(kPicture[y][x + 1]);
      ico.push_back(static_cast<std::uint8_t>(((left < 0 ? 0 : left) << 4) | (right < 0 ? 0 : right)));
    }
  }
  for (int y = kSize - 1; y >= 0; --y) {
    for (int x = 0; x < kSize; x += 8) {
      std::uint8_t bits = 0;
      for (int i = 0; i < 8; ++i) {
        if (IndexOf(kPicture[y][x + i]) < 0) bits |= static_cast<std::uint8_t>(0x80 >> i);
      }
      ico.push_back(bits);
    }
  }
  if (ico.size() != 6 + 16 + kImageBytes) return 1;

  const std::string path = argv[1];
  const std::string partial = path + ".part";
  std::FILE* file = std::fopen(partial.c_str(), "wb");
  if (!file) {
    std::fprintf(stderr, "make_icon: cannot create %s\n", partial.c_str());
    return 1;
  }
  const bool written = std::fwrite(ico.data(), 1, ico.size(), file) == ico.size();
  if (std::fclose(file) != 0 || !written || std::rename(partial.c_str(), path.c_str()) != 0) {
    std::remove(partial.c_str());
    std::fprintf(stderr, "make_icon: cannot write %s\n", path.c_str());
    return 1;
  }
  return 0;
}
