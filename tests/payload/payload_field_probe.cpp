// Prints the payload fields of its own image, read as the installer reads them. Given the
// expected values (payload_field_probe OFFSET LENGTH) it also exits with 0 only when they match.
#include <cstdio>
#include <cstdlib>

#include "payload/payload_field_storage.hpp"

int main(int argc, char** argv) {
  const auto offset = orvex::payload::StoredPayloadOffset();
  const auto length = orvex::payload::StoredPayloadLength();
  if (!offset || !length) {
    std::puts("damaged");
    return 2;
  }
  std::printf("offset=%u length=%u\n", *offset, *length);
  if (argc == 3) {
    const bool match = *offset == std::strtoul(argv[1], nullptr, 10) &&
                       *length == std::strtoul(argv[2], nullptr, 10);
    return match ? 0 : 3;
  }
  return 0;
}
