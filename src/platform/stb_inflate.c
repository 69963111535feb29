/* zlib's inflate from Debian's single-file stb_image (its PNG reader's own), kept private
   to this file so it cannot meet another copy of stb_image linked into the game. */
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

char* zv_inflate(const char* in, int in_len, int* out_len) {
    return stbi_zlib_decode_malloc(in, in_len, out_len);
}

void zv_inflate_free(char* p) {
    STBI_FREE(p);
}
