#pragma once

// Symbols are hidden by default; the host's interface is marked with this macro.
#define QXM_API __attribute__((visibility("default")))
