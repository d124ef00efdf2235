#pragma once

// The host's boolean type: record sets answer 1 or 0.
typedef int BOOL;
#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
