/*
 * Fills a table of libcups function pointers with dlopen and dlsym, once per process, and gives
 * callers a null pointer unless every symbol resolved.
 */
#include "platform/cups_library.h"

#include <dlfcn.h>

#include <optional>

namespace platform {
namespace {

std::optional<CupsLibrary> load() {
    void* library = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!library) return std::nullopt;
    CupsLibrary table{};
    bool complete = true;
#define ZORVIN_CUPS_RESOLVE(name)                                            \
    table.name = reinterpret_cast<decltype(&::name)>(dlsym(library, #name)); \
    complete = complete && table.name;
    ZORVIN_CUPS_FUNCTIONS(ZORVIN_CUPS_RESOLVE)
#undef ZORVIN_CUPS_RESOLVE
    if (!complete) {
        dlclose(library);
        return std::nullopt;
    }
    return table;
}

}  // namespace

const CupsLibrary* cupsLibrary() {
    // A failed load is kept as well, so a later call returns null without trying again.
    static const std::optional<CupsLibrary> table = load();
    return table ? &*table : nullptr;
}

}  // namespace platform
