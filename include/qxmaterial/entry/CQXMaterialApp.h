#pragma once

#include "qxmaterial/export.h"

// The library's module object: created when the library is loaded, destroyed when it is
// unloaded. It creates no state of the system.
class QXM_API CQXMaterialApp {
public:
    CQXMaterialApp();
    ~CQXMaterialApp();

    bool InitInstance() { return true; }
    int ExitInstance() { return 0; }

    // The library's one module object.
    static CQXMaterialApp& theApp();
};
