/*
 * Hashes a text's bytes with the system md5 library and returns the hexadecimal digest, without
 * its terminator.
 */
#include "platform/Md5.h"

#include <md5.h>

namespace platform {

std::string md5Hex(const std::string& text) {
    char hex[MD5_DIGEST_STRING_LENGTH];
    MD5Data(reinterpret_cast<const uint8_t*>(text.data()), text.size(), hex);
    return std::string(hex, MD5_DIGEST_LENGTH * 2);
}

}  // namespace platform
