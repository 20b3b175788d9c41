/*
 * Plain records for login, registration and payment answers, with abstract listeners that receive
 * them and adapters that build such a listener from ordinary functions. A record travels as a
 * shared_ptr, so a change made by one receiver is seen by every other holder. An answer arrives
 * through onResponse, while onFail carries only a text and no record.
 */
#pragma once
// What the anti-addiction server answers, and the listeners that hear it.
// Each listener adapter holds one callback per operation and skips a
// missing one silently.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "antiaddiction/common_config.hpp"

namespace vxaddiction {

// A default record reads as not logged in: isok is false and the token is empty until something
// fills them.
class LoginResponseData {
public:
    LoginResponseData() = default;
    // remainTime and srvTime are not parameters and stay 0 unless set afterwards.
    LoginResponseData(std::string token, bool isok, std::int32_t accountType, std::int32_t age, std::int32_t restrictType)
        : token(std::move(token)), isok(isok), accountType(accountType), age(age), restrictType(restrictType) {}

    std::string token;
    bool isok = false;
    std::int32_t accountType = 0;
    std::int32_t age = 0;
    std::int32_t restrictType = 0;
    std::int32_t remainTime = 0;
    std::int64_t srvTime = 0;  // server time, Unix seconds

    const std::string& getToken() const { return token; }
    void setToken(std::string t) { token = std::move(t); }
    bool isIsok() const { return isok; }
    std::int32_t getAccountType() const { return accountType; }
    std::int32_t getAge() const { return age; }
    std::int32_t getRestrictType() const { return restrictType; }
    std::int32_t getRemainTime() const { return remainTime; }
    std::int64_t getSrvTime() const { return srvTime; }
};

// Has no filling constructor: it starts as a refusal with an empty token, and whoever builds it
// sets the fields directly.
class RegisterResponseData {
public:
    bool isok = false;
    std::int32_t accountType = 0;
    std::string token;
    std::int32_t age = 0;
    std::string msg;
    std::int32_t restrictType = 0;
    std::int32_t remainTime = 0;
    std::int64_t srvTime = 0;

    bool isIsok() const { return isok; }
    std::int32_t getAccountType() const { return accountType; }
    const std::string& getToken() const { return token; }
    std::int32_t getAge() const { return age; }
    const std::string& getMsg() const { return msg; }
    std::int32_t getRestrictType() const { return restrictType; }
    std::int32_t getRemainTime() const { return remainTime; }
    std::int64_t getSrvTime() const { return srvTime; }

    // Only the message is set, so isok stays false and the token empty. RealNameDialog uses it to
    // report that the player cancelled.
    static std::shared_ptr<RegisterResponseData> createErrorData(std::string msg) {
        auto data = std::make_shared<RegisterResponseData>();
        data->msg = std::move(msg);
        return data;
    }
};

class PayLimitResponseData {
public:
    PayLimitResponseData() = default;
    // Explicit, so a bare integer is not silently taken for a payment answer.
    explicit PayLimitResponseData(std::int32_t restrictType) : restrictType(restrictType) {}
    std::int32_t restrictType = 0;
    std::int32_t getRestrictType() const { return restrictType; }
};

class ISrvRegisterListener {
public:
    virtual ~ISrvRegisterListener() = default;
    // The result may be null; RealNameDialog::onRegisterAnswer tests for that before it reads a
    // field.
    virtual void onResponse(std::shared_ptr<RegisterResponseData> result) = 0;
    virtual void onFail(const std::string& msg) = 0;
};

class ISrvLoginListener {
public:
    virtual ~ISrvLoginListener() = default;
    virtual void onResponse(std::shared_ptr<LoginResponseData> result) = 0;
    virtual void onFail(const std::string& msg) = 0;
};

class ISrvCheckPayListener {
public:
    virtual ~ISrvCheckPayListener() = default;
    virtual void onResponse(std::shared_ptr<PayLimitResponseData> result) = 0;
    virtual void onFail(const std::string& msg) = 0;
};

// Kept apart from the answer listeners: it receives a string map, which RealNameDialog passes on
// to CommonConfig.
class ISrvMessageListener {
public:
    virtual ~ISrvMessageListener() = default;
    virtual void onUpdate(const StringMap& map) = 0;
};

// One template serves all three answer kinds. Interface must declare onResponse for a shared_ptr
// of the same Data, or the override does not compile.
template <class Data, class Interface>
class SrvAdapter : public Interface {
public:
    using OnResponse = std::function<void(std::shared_ptr<Data>)>;
    using OnFail = std::function<void(const std::string&)>;
    SrvAdapter(OnResponse onResponse, OnFail onFail) : m_onResponse(std::move(onResponse)), m_onFail(std::move(onFail)) {}
    void onResponse(std::shared_ptr<Data> result) override {
        // Calling an empty std::function throws, hence the test. The pointer is moved on, so the
        // adapter keeps no hold on the record.
        if (m_onResponse) m_onResponse(std::move(result));
    }
    void onFail(const std::string& msg) override {
        if (m_onFail) m_onFail(msg);
    }
    OnResponse m_onResponse;
    OnFail m_onFail;
};

using SrvLoginListener = SrvAdapter<LoginResponseData, ISrvLoginListener>;
using SrvRegisterListener = SrvAdapter<RegisterResponseData, ISrvRegisterListener>;
using SrvCheckPayListener = SrvAdapter<PayLimitResponseData, ISrvCheckPayListener>;

// Written out separately because its interface has a single onUpdate and does not fit SrvAdapter's
// response and failure pair.
class SrvMessageListener : public ISrvMessageListener {
public:
    explicit SrvMessageListener(std::function<void(const StringMap&)> onUpdate) : m_onUpdate(std::move(onUpdate)) {}
    void onUpdate(const StringMap& map) override {
        if (m_onUpdate) m_onUpdate(map);
    }
    std::function<void(const StringMap&)> m_onUpdate;
};

}  // namespace vxaddiction
