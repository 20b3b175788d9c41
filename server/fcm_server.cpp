#include "server/fcm_server.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <random>
#include <thread>

#include "engine/util/codec.hpp"
#include "engine/util/json.hpp"
#include "server/connection_guard.hpp"

namespace server {

namespace {

using eng::Json;

// China keeps UTC+8 all year, so adding this to Unix seconds and reading the result as UTC gives
// its local date and time.
constexpr int kChinaOffsetSeconds = 8 * 3600;

struct Civil {
    int year, month, day, hour, minute, second;
};

// The civil date-time of Unix seconds (proleptic Gregorian).
Civil civil_from_seconds(std::int64_t t) {
    std::int64_t days = t / 86400, rest = t % 86400;
    // Division rounds toward zero, so times before 1970 need the step back: t = -1 becomes day -1
    // with 86399 seconds, 23:59:59 on 31 December 1969.
    if (rest < 0) rest += 86400, --days;
    // Counts the days from 1 March of year 0. Years that begin in March have the leap day at their
    // end, so month lengths need no leap case.
    days += 719468;
    // An era is 400 years, 146097 days. The subtraction makes the division round down for negative
    // day counts too.
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t doe = days - era * 146097;
    // Takes out the leap days before dividing by 365. For t = 0, doe is 135080 in era 4, yoe is
    // 369 and doy is 306.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // mp counts months from March as 0, so 10 and 11 are January and February of the next calendar
    // year. Day 306 gives mp 10 and day 1, hence 1 January 1970.
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
    return {y, m, d, static_cast<int>(rest / 3600), static_cast<int>(rest / 60 % 60), static_cast<int>(rest % 60)};
}

std::string answer_body(const Json& j) { return eng::base64_encode(j.dump()); }

// Closes the connection of a request before anything is answered: the
// socket whose two ends are this request's ports is shut down.
void shut_connection(const httplib::Request& req) {
    // The request tells its ports but not its socket, so the process's own open descriptors are
    // searched for it.
    DIR* dir = ::opendir("/proc/self/fd");
    if (!dir) return;
    while (dirent* entry = ::readdir(dir)) {
        const int fd = std::atoi(entry->d_name);
        if (fd <= 2) continue;
        sockaddr_storage peer{}, local{};
        socklen_t pl = sizeof peer, ll = sizeof local;
        if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &pl) != 0) continue;
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &ll) != 0) continue;
        if (peer.ss_family != AF_INET) continue;
        const auto* p = reinterpret_cast<const sockaddr_in*>(&peer);
        const auto* l = reinterpret_cast<const sockaddr_in*>(&local);
        // Many connections share the local port, so both ends must match. The descriptor is shut
        // down but not closed, as the HTTP server still owns it.
        if (ntohs(p->sin_port) == req.remote_port && ntohs(l->sin_port) == req.local_port) {
            ::shutdown(fd, SHUT_RDWR);
            break;
        }
    }
    ::closedir(dir);
}

std::string fresh_token() {
    static std::mutex mutex;
    static std::mt19937_64 random{std::random_device{}()};
    std::lock_guard lock(mutex);
    const char* hex = "0123456789abcdef";
    std::string token;
    for (int i = 0; i < 32; ++i) token += hex[random() % 16];
    return token;
}

int type_by_age(int age) {
    if (age < 8) return 1;
    if (age < 16) return 2;
    if (age < 18) return 3;
    return 4;
}

// The strict reading of one request: exactly one form field "params",
// Base64 of UTF-8 JSON, an object of string members with a known "state".
std::optional<Json> read_request(const httplib::Request& req, std::string& error) {
    if (req.get_header_value("Content-Type").rfind("application/x-www-form-urlencoded", 0) != 0)
        return error = "expected a form", std::nullopt;
    const auto fields = eng::split(req.body, '&');
    if (fields.size() != 1 || fields[0].rfind("params=", 0) != 0) return error = "expected one field params", std::nullopt;
    const std::string value = eng::percent_decode(std::string_view(fields[0]).substr(7));
    auto bytes = eng::base64_decode(value);
    if (!bytes) return error = "params is not Base64", std::nullopt;
    const std::string text = eng::to_string(*bytes);
    // Bytes that are not UTF-8 do not survive the trip to UTF-16 and back unchanged.
    if (eng::utf16_to_utf8(eng::utf8_to_utf16(text)) != text) return error = "params is not UTF-8", std::nullopt;
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return error = "params is not a JSON object", std::nullopt;
    // Later value() calls with a string default rely on this: they throw when a member has another
    // type.
    for (const auto& [key, member] : j.items())
        if (!member.is_string()) return error = "member " + key + " is not a string", std::nullopt;
    const std::string state = j.value("state", "");
    if (state != "register" && state != "login" && state != "checkpay") return error = "unknown state", std::nullopt;
    return j;
}

}  // namespace

FcmServer::FcmServer(const std::atomic<bool>& stopping, FcmOptions options)
    : m_stopping(stopping), m_options(std::move(options)) {
    if (m_options.token_file.empty()) return;
    // One "token age" a line; a line that is not one is skipped.
    std::ifstream in(m_options.token_file);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string token;
        int age = -1;
        if (fields >> token >> age && token.size() == 32 && age >= 0) m_ages[token] = age;
    }
}

bool FcmServer::loopback_host(const std::string& host) {
    std::string name = host;
    if (!name.empty() && name.front() == '[') {
        const auto close = name.find(']');
        if (close == std::string::npos) return false;
        name = name.substr(1, close - 1);
    } else if (const auto colon = name.rfind(':'); colon != std::string::npos) {
        name = name.substr(0, colon);
    }
    return name == "127.0.0.1" || name == "localhost" || name == "::1";
}

bool FcmServer::save_tokens() const {
    if (m_options.token_file.empty()) return true;
    std::string text;
    for (const auto& [token, age] : m_ages) text += token + " " + std::to_string(age) + "\n";
    // Written beside the file and renamed over it, the player's own (0600).
    const std::string temp = m_options.token_file.string() + "~";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::fchmod(fd, 0600);
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
    ::close(fd);
    if (!written || ::rename(temp.c_str(), m_options.token_file.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

void FcmServer::log_request(std::string line) {
    std::lock_guard lock(m_mutex);
    if (m_log.size() >= kLogLines) m_log.erase(m_log.begin());
    m_log.push_back(std::move(line));
}

char FcmServer::check_character(const std::string& first17) {
    static const int weights[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    // Expects 17 digits; handle tests that first. Seventeen ones sum to 100, 100 % 11 is 1, and
    // the character is '0'.
    int sum = 0;
    for (int i = 0; i < 17; ++i) sum += (first17[static_cast<std::size_t>(i)] - '0') * weights[i];
    return "10X98765432"[sum % 11];
}

std::optional<int> FcmServer::age_on(const std::string& d, int year, int month, int day) {
    if (d.size() != 8) return std::nullopt;
    auto y = eng::parse_int(d.substr(0, 4)), m = eng::parse_int(d.substr(4, 2)), dd = eng::parse_int(d.substr(6, 2));
    if (!y || !m || !dd || *m < 1 || *m > 12 || *dd < 1) return std::nullopt;
    const int days_in[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (*y % 4 == 0 && *y % 100 != 0) || *y % 400 == 0;
    if (*dd > days_in[*m - 1] + (*m == 2 && leap ? 1 : 0)) return std::nullopt;
    int age = year - *y;
    // The birthday itself counts: born 20100315, the age is 15 on 14 March 2026 and 16 the day
    // after. Someone born on 29 February turns a year older on 1 March in common years.
    if (month < *m || (month == *m && day < *dd)) --age;
    if (age < 0) return std::nullopt;
    return age;
}

void FcmServer::install(httplib::Server& http) {
    http.Post(kPath, [this](const httplib::Request& req, httplib::Response& res) { handle(req, res); });
    http.Post("/_control/fcm", [this](const httplib::Request& req, httplib::Response& res) {
        if (!loopback_host(req.get_header_value("Host"))) {
            res.status = 403;
            return;
        }
        std::string error;
        if (!set_knobs(req, error)) {
            res.status = 400;
            res.set_content(error + "\n", "text/plain");
            return;
        }
        res.set_content("ok\n", "text/plain");
    });
    http.Get("/_control/fcm/log", [this](const httplib::Request& req, httplib::Response& res) {
        if (!loopback_host(req.get_header_value("Host"))) {
            res.status = 403;
            return;
        }
        std::string text;
        for (const auto& line : request_log()) text += line + "\n";
        res.set_content(text, "text/plain");
    });
}

void FcmServer::reset() {
    std::lock_guard lock(m_mutex);
    m_knobs = {};
    m_ages.clear();
    m_log.clear();
    save_tokens();
}

std::vector<std::string> FcmServer::request_log() const {
    std::lock_guard lock(m_mutex);
    return m_log;
}

bool FcmServer::set_knobs(const httplib::Request& req, std::string& error) {
    std::lock_guard lock(m_mutex);
    FcmKnobs k = req.get_param_value("clear") == "1" ? FcmKnobs{} : m_knobs;
    auto number = [&](const char* name, auto& out) {
        if (!req.has_param(name)) return true;
        const std::string v = req.get_param_value(name);
        if (v.empty()) {
            out = {};
            return true;
        }
        auto n = eng::parse_int64(v);
        if (!n) return error = std::string(name) + " takes a whole number", false;
        out = static_cast<std::remove_reference_t<decltype(out)>>(*n);
        return true;
    };
    auto flag = [&](const char* name, bool& out) {
        if (req.has_param(name)) out = req.get_param_value(name) == "1";
    };
    std::int64_t status = k.status;
    if (!number("time", k.time) || !number("status", status)) return false;
    k.status = static_cast<int>(status);
    for (auto [name, slot] : {std::pair{"account_type", &k.account_type}, std::pair{"restrict_type", &k.restrict_type}}) {
        if (!req.has_param(name)) continue;
        const std::string v = req.get_param_value(name);
        auto n = eng::parse_int(v);
        if (!v.empty() && !n) return error = std::string(name) + " takes a whole number", false;
        *slot = v.empty() ? std::nullopt : n;
    }
    flag("wrong_types", k.wrong_types);
    flag("no_isok", k.no_isok);
    if (req.has_param("raw")) {
        k.raw = req.get_param_value("raw");
        if (!k.raw.empty() && k.raw != "plain-json" && k.raw != "bad-base64" && k.raw != "json-array" && k.raw != "bad-utf8" &&
            k.raw != "huge-number")
            return error = "raw takes plain-json, bad-base64, json-array, bad-utf8 or huge-number", false;
    }
    if (req.has_param("delay")) {
        auto d = eng::parse_double(req.get_param_value("delay"));
        if (!d || *d < 0) return error = "delay takes seconds", false;
        k.delay_s = *d;
    }
    if (req.has_param("drop")) {
        k.drop = req.get_param_value("drop");
        if (!k.drop.empty() && k.drop != "before-status" && k.drop != "after-status")
            return error = "drop takes before-status or after-status", false;
    }
    if (req.has_param("message")) {
        k.message = req.get_param_value("message");
        if (!k.message.empty() && !Json::parse(k.message, nullptr, false).is_object())
            return error = "message takes a JSON object", false;
    }
    if (req.has_param("login_token")) k.login_token = req.get_param_value("login_token");
    m_knobs = std::move(k);
    return true;
}

std::int64_t FcmServer::now_seconds() const {
    if (m_knobs.time > 0) return m_knobs.time;
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void FcmServer::wait(double seconds) const {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // Sleeps in short slices so that m_stopping can end a long delay early.
    while (!m_stopping && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

void FcmServer::handle(const httplib::Request& req, httplib::Response& res) {
    FcmKnobs knobs;
    {
        std::lock_guard lock(m_mutex);
        knobs = m_knobs;
    }
    // A body is logged as it arrives; a request's kind and outcome once the
    // handler leaves, however it leaves.
    if (m_options.log_bodies) log_request("POST " + req.path + " " + req.body);
    std::string kind = "unreadable", outcome = "unreadable";
    struct LogOnExit {
        FcmServer& server;
        const httplib::Request& req;
        const std::string &kind, &outcome;
        ~LogOnExit() {
            if (!server.m_options.log_bodies) server.log_request("POST " + req.path + " " + kind + " " + outcome);
        }
    } log_on_exit{*this, req, kind, outcome};
    if (knobs.delay_s > 0) {
        // A slow answer is what the test asked for: the request deadline waits.
        exempt_connection(req.remote_port);
        wait(knobs.delay_s);
    }
    if (knobs.drop == "before-status") {
        shut_connection(req);
        res.status = 500;
        outcome = "dropped";
        return;
    }
    if (knobs.status != 0) {
        res.status = knobs.status;
        outcome = "status-" + std::to_string(knobs.status);
        // A redirect points back at this route: a client that follows it asks twice.
        if (knobs.status >= 300 && knobs.status < 400) res.set_header("Location", kPath);
        res.set_content("error\n", "text/plain");
        return;
    }
    std::string error;
    auto request = read_request(req, error);
    if (!request) {
        res.status = 400;
        res.set_content(error + "\n", "text/plain");
        return;
    }
    const std::string state = (*request)["state"];
    kind = state;
    const std::int64_t now = now_seconds();
    const Civil china = civil_from_seconds(now + kChinaOffsetSeconds);
    const int seconds_of_day = china.hour * 3600 + china.minute * 60 + china.second;
    const bool in_window = seconds_of_day >= 20 * 3600 && seconds_of_day <= 21 * 3600;

    Json answer = Json::object();
    auto player = [&](int age, const std::string* token) {
        const int type = type_by_age(age);
        const int restrict_type = type == 4 ? 0 : (in_window ? 2 : 1);
        answer["isok"] = true;
        answer["accountType"] = knobs.account_type.value_or(type);
        if (token) answer["token"] = *token;
        answer["age"] = age;
        answer["msg"] = "";
        answer["restrictType"] = knobs.restrict_type.value_or(restrict_type);
        answer["remainTime"] = (type != 4 && in_window) ? 21 * 3600 - seconds_of_day : 0;
        answer["saveTimeStamp"] = now;
    };
    auto refuse = [&](const char* msg) {
        answer["isok"] = false;
        answer["msg"] = msg;
        outcome = "refused";
    };
    outcome = "ok";
    if (state == "register") {
        const std::string card = request->value("cardNo", ""), name = request->value("realName", "");
        const bool digits = card.size() == 18 && std::all_of(card.begin(), card.begin() + 17, [](char c) {
                                return c >= '0' && c <= '9';
                            });
        const auto age = digits ? age_on(card.substr(6, 8), china.year, china.month, china.day) : std::nullopt;
        const char last = card.size() == 18 ? static_cast<char>(std::toupper(static_cast<unsigned char>(card[17]))) : 0;
        if (name.empty()) {
            refuse("姓名不能为空");
        } else if (!digits || !age || last != check_character(card.substr(0, 17))) {
            refuse("身份证号码无效");
        } else {
            const std::string token = fresh_token();
            {
                std::lock_guard lock(m_mutex);
                m_ages[token] = *age;
                if (!save_tokens()) std::fprintf(stderr, "museum_server: the token file cannot be written\n");
            }
            player(*age, &token);
        }
    } else {
        const std::string token = request->value("token", "");
        std::optional<int> age;
        {
            std::lock_guard lock(m_mutex);
            if (auto it = m_ages.find(token); it != m_ages.end()) age = it->second;
        }
        if (!age) {
            refuse("登录信息已失效");
        } else if (state == "login") {
            player(*age, knobs.login_token.empty() ? nullptr : &knobs.login_token);
        } else {
            auto amount = eng::parse_int(request->value("amount", ""));
            const int type = type_by_age(*age);
            int limit = 0;
            if (!amount || type == 1) limit = 1;
            else if (type == 2 && *amount > 50) limit = 1;
            else if (type == 3 && *amount > 100) limit = 1;
            answer = Json::object();
            answer["restrictType"] = knobs.restrict_type.value_or(limit);
        }
    }
    if (knobs.no_isok) answer.erase("isok");
    if (knobs.wrong_types)
        for (auto& [key, member] : answer.items())
            if (member.is_number() || member.is_boolean()) member = member.dump();
    if (!knobs.message.empty()) answer["Message"] = Json::parse(knobs.message);

    std::string body;
    if (knobs.raw == "plain-json") body = answer.dump();
    else if (knobs.raw == "bad-base64") body = "not*base64*" + eng::base64_encode(answer.dump());
    else if (knobs.raw == "json-array") body = eng::base64_encode("[" + answer.dump() + "]");
    else if (knobs.raw == "bad-utf8") body = eng::base64_encode("{\"isok\": \"\xC3\x28\xFF\"}");
    else if (knobs.raw == "huge-number") body = eng::base64_encode("{\"isok\":true,\"a\":1e999}");
    else body = answer_body(answer);

    if (knobs.drop == "after-status") {
        // The length promises the whole body; half of it arrives, then the line goes dead.
        auto shared = std::make_shared<std::string>(std::move(body));
        res.set_content_provider(shared->size() + 1, "text/plain", [shared](std::size_t, std::size_t, httplib::DataSink& sink) {
            sink.write(shared->data(), shared->size() / 2);
            return false;
        });
        return;
    }
    res.set_content(body, "text/plain");
}

}  // namespace server
