#pragma once
// Opening an address with the system (a store page, a mail link, the
// publisher's site). Every address is recorded, so tests see what the
// player would have opened; the headless twin opens nothing more, the
// window backend also hands it to the desktop's own opener.
#include <string>
#include <vector>

namespace eng {

class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    virtual void open(const std::string& url) { m_opened.push_back(url); }
    const std::vector<std::string>& opened() const { return m_opened; }

private:
    std::vector<std::string> m_opened;
};

}  // namespace eng
