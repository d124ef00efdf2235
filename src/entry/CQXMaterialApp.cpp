#include "qxmaterial/entry/CQXMaterialApp.h"

namespace {
CQXMaterialApp moduleObject;
}

CQXMaterialApp::CQXMaterialApp() {
    InitInstance();
}
CQXMaterialApp::~CQXMaterialApp() {
    ExitInstance();
}

CQXMaterialApp& CQXMaterialApp::theApp() {
    return moduleObject;
}
