/* zlib's inflate from Debian's single-file stb_image (its PNG reader's own), kept private
   to this file so it cannot meet another copy of stb_image linked into the game. */
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

int zv_inflate(char* out, int out_len, const char* in, int in_len) {
    return stbi_zlib_decode_buffer(out, out_len, in, in_len);
}
