#pragma once
// The publisher fixture with scripted answers of the publisher's web server
// and small picture files made on the spot.
#include <string>

#include "ad_fixture.hpp"
#include "engine/net/http.hpp"

namespace pubtest {

// The head of a PNG file of that size (all the fetch reads of it).
inline std::string png_of(int width, int height) {
    std::string b = "\x89PNG\r\n\x1a\n";
    b += std::string("\0\0\0\x0d", 4) + "IHDR";
    for (int v : {width, height})
        for (int shift : {24, 16, 8, 0}) b += static_cast<char>((v >> shift) & 0xFF);
    b += std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0');
    return b;
}

// The head of a baseline JPEG file of that size.
inline std::string jpeg_of(int width, int height) {
    std::string b = "\xFF\xD8";
    b += std::string("\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 18);
    b += std::string("\xFF\xC0\x00\x11\x08", 5);
    for (int v : {height, width}) b += static_cast<char>((v >> 8) & 0xFF), b += static_cast<char>(v & 0xFF);
    b += std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
    return b;
}

class WebTest : public AdTest {
protected:
    eng::FakeTransport& web() { return *h->fake_http(); }
    void answer(const std::string& prefix, long status, std::string body, double delay = 0) {
        eng::FakeAnswer a;
        a.status = status;
        a.body = std::move(body);
        a.delay_s = delay;
        web().answer(prefix, a);
    }
};

}  // namespace pubtest
