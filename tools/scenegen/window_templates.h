#pragma once
// The templates of the game's windows under "UIPrefabs/": the UI root (the UI camera and the
// root canvas drawn through it), the settings, language, confirmation and pause windows, and
// the language list's item. Each window is a full-screen canvas of its own with a card named
// "Panel"; its buttons are named for the window code that handles them.

#include "content_writer.h"

namespace content {

void writeWindowTemplates(ContentWriter& writer);

}  // namespace content
