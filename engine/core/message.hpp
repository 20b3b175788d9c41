#pragma once
// Messages by name: a sender names the receiving handler as a string and passes
// at most one argument. Delivery is immediate (inside the send call), to every
// live component of the receiving object that registered the name, in the
// order the components were added. A missing receiver is no error.
#include <functional>
#include <string>
#include <type_traits>
#include <variant>

namespace eng {

using MsgArg = std::variant<std::monostate, int, float, bool, std::string>;

const char* msg_arg_kind(const MsgArg& arg);

// A handler takes no argument, an int, a float, a bool, a string, or the raw MsgArg.
struct MessageHandler {
    enum class Kind { None, Int, Float, Bool, String, Any } kind = Kind::None;
    std::function<void(const MsgArg&)> call;

    template <class F>
    static MessageHandler make(F fn) {
        MessageHandler h;
        if constexpr (std::is_invocable_v<F>) {
            h.kind = Kind::None;
            h.call = [fn](const MsgArg&) mutable { fn(); };
        } else if constexpr (std::is_invocable_v<F, const MsgArg&> && !std::is_invocable_v<F, int> &&
                             !std::is_invocable_v<F, const std::string&>) {
            h.kind = Kind::Any;
            h.call = [fn](const MsgArg& a) mutable { fn(a); };
        } else if constexpr (std::is_invocable_v<F, const std::string&>) {
            h.kind = Kind::String;
            h.call = [fn](const MsgArg& a) mutable { fn(std::get<std::string>(a)); };
        } else if constexpr (std::is_same_v<std::decay_t<typename FirstArg<decltype(&F::operator())>::type>, bool>) {
            h.kind = Kind::Bool;
            h.call = [fn](const MsgArg& a) mutable { fn(std::get<bool>(a)); };
        } else if constexpr (std::is_same_v<std::decay_t<typename FirstArg<decltype(&F::operator())>::type>, float>) {
            h.kind = Kind::Float;
            h.call = [fn](const MsgArg& a) mutable { fn(std::get<float>(a)); };
        } else {
            static_assert(std::is_invocable_v<F, int>, "a message handler takes nothing, int, float, bool or string");
            h.kind = Kind::Int;
            h.call = [fn](const MsgArg& a) mutable { fn(std::get<int>(a)); };
        }
        return h;
    }

    // Whether `arg` fits this handler; a mismatch is logged by the sender.
    bool accepts(const MsgArg& arg) const;

private:
    template <class M>
    struct FirstArg {
        using type = void;
    };
    template <class C, class R, class A, class... Rest>
    struct FirstArg<R (C::*)(A, Rest...) const> {
        using type = A;
    };
    template <class C, class R, class A, class... Rest>
    struct FirstArg<R (C::*)(A, Rest...)> {
        using type = A;
    };
};

}  // namespace eng
