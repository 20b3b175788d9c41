#pragma once
// The one home of the game's process-wide state. A few objects live for the
// whole run and are reached without an engine, so that code far from one can
// ask them (the record, the constants' run-time fields, the framework's
// stores); each of them enlists how to forget itself here, once, at static
// initialisation.
// Every new Engine runs all of them before anything else, so engines made one
// after another in one process (each test has one) never see each other's
// state, and nobody has to remember a list of resets.
//
// State reached through an engine belongs in an engine service instead
// (Engine::service<T>()), which dies with its engine.
#include <cstddef>

namespace eng {

class StateHome {
public:
    using Reset = void (*)();
    // Adds a reset (once, however often it is enlisted).
    static void enlist(Reset reset);
    // Runs every reset, in the order they were enlisted.
    static void reset_all();
    static std::size_t size();

    // `static const eng::StateHome::Entry kForget{&Thing::reset};` at namespace
    // scope in the file that owns the state.
    struct Entry {
        explicit Entry(Reset reset) { enlist(reset); }
    };
};

}  // namespace eng
