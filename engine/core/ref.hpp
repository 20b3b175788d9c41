#pragma once
// Weak handles. Every object and component carries a life token; a Ref holds
// the token and the address, and resolves to null once the target has been
// deleted, so no code ever keeps a dangling address to a scene object.
#include <memory>

namespace eng {

struct LifeToken {
    bool alive = true;
    bool dying = false;  // destroyed, deleted at the end of the frame
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* ptr) {  // NOLINT: implicit on purpose, a Ref is taken wherever a pointer is at hand
        if (ptr) {
            m_token = ptr->life_token();
            m_ptr = ptr;
        }
    }
    template <class U>
    Ref(const Ref<U>& other) : m_token(other.token()), m_ptr(other.raw()) {}

    T* get() const { return m_token && m_token->alive ? m_ptr : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool alive() const { return get() != nullptr; }
    void reset() {
        m_token.reset();
        m_ptr = nullptr;
    }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

    const std::shared_ptr<LifeToken>& token() const { return m_token; }
    T* raw() const { return m_ptr; }

private:
    std::shared_ptr<LifeToken> m_token;
    T* m_ptr = nullptr;
};

}  // namespace eng
