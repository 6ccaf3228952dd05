#include "app/App.h"

int main(int argc, char** argv) { return Brawlvane::RunApp(argc, argv); }
