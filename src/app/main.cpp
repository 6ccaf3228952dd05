#include <SDL_main.h>

#include "app/App.h"

// On the phone SDL_main.h renames this to SDL_main, which SDL's Java host calls in libbrawlvane.so; on the
// desktop it stays main.
int main(int argc, char** argv) { return Brawlvane::RunApp(argc, argv); }

#if defined(__ANDROID__) && !defined(main)
#error "SDL's Java host enters the game through SDL_main"
#endif
