#pragma once

// The host's singleton members, declared and defined once for every process-wide object:
// a static _instance, Instance() that creates the object on first call, and Destroy()
// that deletes it and resets _instance, so that the next Instance() starts afresh.
//
//     class QXM_API CAmbientConditions {
//         QXM_SINGLETON(CAmbientConditions)
//     ...
//     QXM_DEFINE_SINGLETON(CAmbientConditions)      // in the source file
//
// The class keeps its constructor and destructor private; what Destroy must release goes
// into the destructor.
#define QXM_SINGLETON(Class)  \
public:                       \
    static Class* _instance;  \
    static Class* Instance(); \
    static void Destroy();    \
                              \
private:

#define QXM_DEFINE_SINGLETON(Class)              \
    Class* Class::_instance = nullptr;           \
    Class* Class::Instance() {                   \
        if (!_instance) _instance = new Class(); \
        return _instance;                        \
    }                                            \
    void Class::Destroy() {                      \
        delete _instance;                        \
        _instance = nullptr;                     \
    }
