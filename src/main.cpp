// The real program: the game on the SDL back end.
#include <cstdio>
#include <exception>

#include "platform/sdl/sdl_backend.h"
#include "program/game.h"
#include "program/main_program.h"

// Runs the game on the SDL back end. A ProgramEnd's code becomes the exit code, and any other
// std::exception is printed and gives 1; the runtime is shut down either way before main returns.
int main()
{
    zv::SdlBackend backend;
    zv::Runtime runtime(backend);
    zv::Game game(runtime);
    int exit_code = 0;
    try {
        zv::main_program(game);
    } catch (const zv::ProgramEnd& end) {
        exit_code = end.exit_code;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zentrova: %s\n", e.what());
        exit_code = 1;
    }
    runtime.shutdown();
    return exit_code;
}
