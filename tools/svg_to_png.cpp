// Renders an SVG of ours to a PNG at its natural size, for the pictures the
// local stand-in server hands out (server/art/*.svg -> server/files/...):
//   g++ -std=c++20 tools/svg_to_png.cpp $(pkg-config --cflags --libs SDL2_image) -o build/svg_to_png
//   build/svg_to_png server/art/list_0.svg server/files/52/ad_list/0.png
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: svg_to_png IN.svg OUT.png\n");
        return 2;
    }
    SDL_Surface* surface = IMG_Load(argv[1]);
    if (!surface) {
        std::fprintf(stderr, "svg_to_png: %s\n", IMG_GetError());
        return 1;
    }
    const int rc = IMG_SavePNG(surface, argv[2]);
    SDL_FreeSurface(surface);
    if (rc != 0) std::fprintf(stderr, "svg_to_png: %s\n", IMG_GetError());
    return rc == 0 ? 0 : 1;
}
