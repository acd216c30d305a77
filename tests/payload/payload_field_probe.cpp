// Prints the payload fields of its own image, read as the installer reads them.
#include <cstdio>

#include "payload/payload_field_storage.hpp"

int main() {
  const auto offset = orvex::payload::stored_payload_offset();
  const auto length = orvex::payload::stored_payload_length();
  if (!offset || !length) {
    std::puts("damaged");
    return 1;
  }
  std::printf("offset=%u length=%u\n", *offset, *length);
  return 0;
}
