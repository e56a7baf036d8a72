#pragma once
// Ids of the program's resources, shared by the resource script and the code.

// The program's icon (16, 32 and 64 pixels).
#define TESVINDO_ICON_ID 1
