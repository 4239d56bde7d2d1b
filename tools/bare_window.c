/* The least an SDL program with a window can cost: an 800x600 window, shown once, the system
 * pointer hidden as the suite's programs hide it, and a loop that waits for events until the next
 * 20 ms tick and takes every event there is, drawing nothing. Ends on a quit event (SIGTERM). */
#include <SDL.h>

int main(int argc, char **argv) {
    (void)argc;
    (void)argv;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        SDL_Log("SDL_Init: %s", SDL_GetError());
        return 1;
    }
    SDL_Window *window = SDL_CreateWindow("bare window", SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, 800, 600, 0);
    if (!window) {
        SDL_Log("SDL_CreateWindow: %s", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_ShowCursor(SDL_DISABLE);
    SDL_Surface *surface = SDL_GetWindowSurface(window);
    if (surface) {
        SDL_FillRect(surface, NULL, SDL_MapRGB(surface->format, 0, 0, 0));
        SDL_UpdateWindowSurface(window);
    }

    int running = 1;
    Uint64 next = SDL_GetTicks64() + 20;
    while (running) {
        Uint64 now = SDL_GetTicks64();
        SDL_Event e;
        if (now < next && SDL_WaitEventTimeout(&e, (int)(next - now))) {
            if (e.type == SDL_QUIT) running = 0;
        }
        if (SDL_GetTicks64() >= next) {
            while (SDL_PollEvent(&e))
                if (e.type == SDL_QUIT) running = 0;
            next += 20;
        }
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
