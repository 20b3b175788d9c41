#pragma once
// The local stand-in for the publisher's anti-addiction server, one route
// beside the settings files: POST /api/fcm/ with one form field "params",
// Base64 of a UTF-8 JSON object whose "state" is "register", "login" or
// "checkpay". Answers are Base64 of a JSON object.
//
// How it decides (its own rules; the kit only relies on the answer forms):
// - register: an 18-character resident number with a right check character
//   and a real birth date, and a name; the age is counted from the birth
//   date to the server's date in China (UTC+8); a fresh 32-hex token.
// - login: by a token handed out before (in memory, and in the token file
//   when one is given, so a later server process still knows the player).
// - restrictType: adults 0; minors 2 from 20:00 to 21:00 China time, else 1.
// - checkpay: under 8 never; 8 to 15 at most 50 a payment; 16 and 17 at most
//   100; adults always.
//
// Knobs for tests (POST /_control/fcm, form fields; "clear=1" first forgets
// all): time=<Unix seconds> (fixed server clock), account_type=<n>,
// restrict_type=<n> (forced, any number), wrong_types=1 (numbers and the
// boolean sent as strings), no_isok=1, status=<500|404|...>,
// raw=<plain-json|bad-base64|json-array|bad-utf8|huge-number>, delay=<seconds>,
// drop=<before-status|after-status>, message=<JSON object> (sent as
// "Message"), login_token=<text> (a "token" member in login answers).
// GET /_control/fcm/log: one line per request, the last kLogLines of them:
// "POST <path> <state> <outcome>" (outcome ok, refused, status-<n> or
// unreadable), or with log_bodies "POST <path> <form body>". Bodies hold
// names and identity numbers, so they are logged only when asked for, and
// the log lives in memory and is never printed. The control routes answer
// only requests addressed to a loopback Host.
#include <atomic>
#include <filesystem>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <httplib.h>

namespace server {

struct FcmKnobs {
    std::int64_t time = 0;  // 0: the real clock
    std::optional<int> account_type, restrict_type;
    bool wrong_types = false;
    bool no_isok = false;
    int status = 0;
    std::string raw;
    double delay_s = 0;
    std::string drop;
    std::string message;
    std::string login_token;
};

struct FcmOptions {
    std::filesystem::path token_file;  // empty: tokens in memory only
    bool log_bodies = false;
};

class FcmServer {
public:
    static constexpr const char* kPath = "/api/fcm/";
    static constexpr std::size_t kLogLines = 1000;

    FcmServer(const std::atomic<bool>& stopping, FcmOptions options = {});
    // The Host header names this machine (127.0.0.1, localhost or [::1]).
    static bool loopback_host(const std::string& host);
    void install(httplib::Server& http);
    void reset();
    std::vector<std::string> request_log() const;

    // The check character of an 18-character resident number (its first 17 digits).
    static char check_character(const std::string& first17);
    // Whole years from a birth date "YYYYMMDD" to a civil date; nullopt for no date.
    static std::optional<int> age_on(const std::string& yyyymmdd, int year, int month, int day);

private:
    void handle(const httplib::Request& req, httplib::Response& res);
    bool set_knobs(const httplib::Request& req, std::string& error);
    std::int64_t now_seconds() const;
    void wait(double seconds) const;
    void log_request(std::string line);
    // Writes the token table whole (caller holds m_mutex); false when it could not.
    bool save_tokens() const;

    const std::atomic<bool>& m_stopping;
    FcmOptions m_options;
    mutable std::mutex m_mutex;
    FcmKnobs m_knobs;
    std::map<std::string, int> m_ages;  // token -> age
    std::vector<std::string> m_log;
};

}  // namespace server
