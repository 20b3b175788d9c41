#pragma once
// The publisher fixture with scripted answers of the publisher's web server
// and small picture files made on the spot.
#include <string>

#include "ad_fixture.hpp"
#include "pictures.hpp"
#include "engine/net/http.hpp"

namespace pubtest {

// Pictures of that size that decode (see tests/pictures.hpp).
inline std::string png_of(int width, int height) { return test_pictures::png(width, height); }
inline std::string jpeg_of(int width, int height) { return test_pictures::jpeg(width, height); }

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
