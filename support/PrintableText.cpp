/*
 * Works byte by byte, so escapes make the result longer than the text.
 */
#include "support/PrintableText.h"

std::string printable(const std::string& text) {
    static const char HEX[] = "0123456789abcdef";
    std::string shown;
    shown.reserve(text.size());
    for (char c : text) {
        // Where plain char is signed, UTF-8 bytes from 0x80 up would be negative and fail the test
        // against 0x20.
        auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            shown += c;
        } else if (c == '\n') {
            shown += "\\n";
        } else if (c == '\r') {
            shown += "\\r";
        } else if (c == '\t') {
            shown += "\\t";
        } else {
            // High half first, two digits even for small values: byte 7 gives \x07.
            shown += "\\x";
            shown += HEX[byte >> 4];
            shown += HEX[byte & 0xF];
        }
    }
    return shown;
}
