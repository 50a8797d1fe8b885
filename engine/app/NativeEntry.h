#pragma once

#include "engine/app/Application.h"

// The native entry point: the one function through which a host starts the game's native
// half, as a phone's app would call it through JNI. Every program defines it exactly once
// (the game's shell; until the game's screens exist, the hosts' engine demo).
//
// It writes one debug line under the tag "main", creates the application object and keeps
// it in its own process-wide owning pointer (an object already held there is destroyed
// first), and returns it. A host calls it once, after making the engine context, and drives
// the object it returns; the object lives until the process ends, so its destructor must not
// reach the engine.
#define GLAM_NATIVE_ENTRY extern "C" __attribute__((visibility("default")))

GLAM_NATIVE_ENTRY engine::Application* glamNativeInit(void);
