/* The yardstick of the window's start: a minimal SDL2 program that opens a window of the size
 * given, fills its surface and shows it, then prints the time of day in microseconds at which
 * the picture was handed over (SDL waits for the window system's answer), and waits until it
 * is ended. Built and run by bench/window_figures.sh. */
#include <SDL.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/time.h>

int main(int argc, char** argv) {
  const int width = argc > 2 ? atoi(argv[1]) : 1280;
  const int height = argc > 2 ? atoi(argv[2]) : 960;
  /* The window surface as the window system's own memory, as the window host has it: SDL's
   * default backs it with OpenGL, which under Xvfb (Mesa's software renderer) takes ten times
   * as long to start. */
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("minimal", SDL_WINDOWPOS_UNDEFINED,
                                        SDL_WINDOWPOS_UNDEFINED, width, height, 0);
  if (!window) return 1;
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (!surface) return 1;
  SDL_FillRect(surface, NULL, SDL_MapRGB(surface->format, 0, 0, 170));
  SDL_UpdateWindowSurface(window);
  struct timeval now;
  gettimeofday(&now, NULL);
  printf("%lld shown\n", (long long)now.tv_sec * 1000000 + now.tv_usec);
  fflush(stdout);
  SDL_Event event;
  while (SDL_WaitEvent(&event) && event.type != SDL_QUIT) {
  }
  SDL_Quit();
  return 0;
}
