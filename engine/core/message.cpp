/*
 * Compares message arguments with what a handler takes, and words their kind for the mismatch line
 * that Component::receive logs.
 */
#include "engine/core/message.hpp"

namespace eng {

const char* msg_arg_kind(const MsgArg& arg) {
    // The cases follow the order of the alternatives in MsgArg, so a change to that variant must
    // be repeated here.
    switch (arg.index()) {
        case 0: return "no argument";
        case 1: return "an int";
        case 2: return "a float";
        case 3: return "a bool";
        default: return "a string";
    }
}

bool MessageHandler::accepts(const MsgArg& arg) const {
    switch (kind) {
        case Kind::None:
        case Kind::Any: return true;
        case Kind::Int: return std::holds_alternative<int>(arg);
        case Kind::Float: return std::holds_alternative<float>(arg);
        case Kind::Bool: return std::holds_alternative<bool>(arg);
        case Kind::String: return std::holds_alternative<std::string>(arg);
    }
    return false;
}

}  // namespace eng
