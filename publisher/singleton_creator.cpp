/*
 * Turns a type's runtime type information into readable text, with or without its namespaces.
 */
#include "publisher/singleton_creator.hpp"

#include <cxxabi.h>

#include <cstdlib>

namespace veltrix {

std::string full_type_name(const std::type_info& type) {
    int status = 0;
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : type.name();
    // The ABI call allocates this text with malloc, so it is freed here; after a failure the
    // pointer is null and free does nothing.
    std::free(readable);
    return name;
}

std::string simple_type_name(const std::type_info& type) {
    const std::string full = full_type_name(type);
    const auto colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

}  // namespace veltrix
