#pragma once
/// Registration by name (components, assets, value checks, state behaviours) without static initialisers.
/// Each BV_REGISTER_* use defines a function bv_register_<kind>_<T>(); cmake/WriteRegistration.cmake
/// collects a library's uses into bv_register_<library>(), which registers the libraries below it first.
/// An executable calls the one of the top library it needs, so the libraries link as plain archives.
/// The trailing static_assert takes the semicolon after a use.
#define BV_REGISTRATION_FUNCTION(kind, T, ...)                  \
    extern "C" void bv_register_##kind##_##T();                 \
    extern "C" void bv_register_##kind##_##T() { __VA_ARGS__; } \
    static_assert(true)

/// A library's generated registration function, declared (BV_LIBRARY_REGISTRATION(app);) and called
/// (BV_REGISTER_LIBRARY(app);); the name may itself be a macro.
#define BV_LIBRARY_REGISTRATION(library) BV_LIBRARY_REGISTRATION_(library)
#define BV_LIBRARY_REGISTRATION_(library) extern "C" void bv_register_##library()
#define BV_REGISTER_LIBRARY(library) BV_REGISTER_LIBRARY_(library)
#define BV_REGISTER_LIBRARY_(library) bv_register_##library()
