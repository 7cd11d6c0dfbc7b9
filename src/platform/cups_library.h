#pragma once
// The functions of the printing library (libcups) that the program calls,
// loaded when the first print job needs them rather than at start-up: the
// library and the thirty it brings in would otherwise cost every run of the
// program time and memory, printed or not.

#include <cups/cups.h>

namespace platform {

// clang-format off
#define ZORVIN_CUPS_FUNCTIONS(F) \
    F(cupsCreateJob) \
    F(cupsDoRequest) \
    F(cupsEncryption) \
    F(cupsFinishDocument) \
    F(cupsGetDefault2) \
    F(cupsServer) \
    F(cupsSetPasswordCB2) \
    F(cupsStartDocument) \
    F(cupsWriteRequestData) \
    F(httpAssembleURI) \
    F(httpClose) \
    F(httpConnect2) \
    F(httpError) \
    F(httpSetTimeout) \
    F(ippAddInteger) \
    F(ippAddString) \
    F(ippAddStrings) \
    F(ippDelete) \
    F(ippFindAttribute) \
    F(ippGetBoolean) \
    F(ippGetCount) \
    F(ippGetInteger) \
    F(ippGetStatusCode) \
    F(ippGetString) \
    F(ippNewRequest) \
    F(ippPort)
// clang-format on

struct CupsLibrary {
#define ZORVIN_CUPS_FIELD(name) decltype(&::name) name;
    ZORVIN_CUPS_FUNCTIONS(ZORVIN_CUPS_FIELD)
#undef ZORVIN_CUPS_FIELD
};

// The library's functions, loaded at the first call and kept for the life of
// the process; null when the library or one of its functions is missing.
const CupsLibrary* cupsLibrary();

}  // namespace platform
