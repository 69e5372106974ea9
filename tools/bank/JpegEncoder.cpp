/*
 * Encodes RGB pixel buffers as JPEG through libjpeg and draws a deterministic figure picture to
 * feed that encoder. MakeFigureJpeg paints a picture on a Canvas, an RGB buffer whose drawing
 * calls clip to its edges. It passes the pixels to EncodeJpeg, which checks the size and buffer
 * length and runs EncodeRaw. EncodeRaw turns libjpeg's fatal errors into a longjmp back to itself
 * and returns false. EncodeJpeg then frees the library's buffer and turns any failure, or output
 * without the expected header bytes, into a BankError.
 */
#include "tools/bank/JpegEncoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

#include "tools/bank/BankError.h"

namespace ardo::bank {

namespace {

// base must stay the first member: libjpeg hands back a pointer to it, and OnJpegError casts that
// pointer to the whole struct to reach jump.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

// Replaces libjpeg's fatal-error exit, which would end the process, with a jump back to the setjmp
// in EncodeRaw.
void OnJpegError(j_common_ptr cinfo) {
    auto* manager = reinterpret_cast<ErrorManager*>(cinfo->err);
    std::longjmp(manager->jump, 1);
}

// Drops libjpeg's warning and trace messages so the encoder prints nothing.
void OnJpegMessage(j_common_ptr) {}

// Kept free of objects with destructors: the error path leaves it by longjmp. On success
// *out holds a buffer from malloc that the caller frees (also on failure, when set).
bool EncodeRaw(int widthPx, int heightPx, const uint8_t* rgb, int quality, unsigned char** out,
               unsigned long* size) {
    jpeg_compress_struct cinfo;
    ErrorManager errors;
    // Zeroing cinfo lets jpeg_destroy_compress run safely even when an error jumps back before
    // jpeg_create_compress has run.
    std::memset(&cinfo, 0, sizeof cinfo);
    cinfo.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = OnJpegError;
    errors.base.output_message = OnJpegMessage;
    // setjmp returns 0 on the first pass and 1 when OnJpegError jumps back; the library state is
    // then destroyed and the caller sees false.
    if (setjmp(errors.jump) != 0) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, out, size);
    cinfo.image_width = static_cast<JDIMENSION>(widthPx);
    cinfo.image_height = static_cast<JDIMENSION>(heightPx);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    cinfo.write_JFIF_header = TRUE;
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    // The rows are packed with 3 bytes per pixel and no padding, so row y starts at y * widthPx *
    // 3.
    const size_t stride = static_cast<size_t>(widthPx) * 3;
    while (cinfo.next_scanline < cinfo.image_height) {
        // The cast only matches libjpeg's non-const row type; the encoder reads the row.
        JSAMPROW row = const_cast<JSAMPROW>(rgb + stride * cinfo.next_scanline);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

struct Rgb {
    uint8_t r, g, b;
};

class Canvas {
  public:
    // Every pixel starts as the paper colour.
    Canvas(int w, int h, Rgb paper) : w_(w), h_(h), px_(static_cast<size_t>(w) * h * 3) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                Set(x, y, paper);
    }

    // Out-of-range points are ignored, so shapes may reach past the canvas edges.
    void Set(int x, int y, Rgb c) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_)
            return;
        size_t i = (static_cast<size_t>(y) * w_ + x) * 3;
        px_[i] = c.r;
        px_[i + 1] = c.g;
        px_[i + 2] = c.b;
    }

    void FillRect(int x0, int y0, int x1, int y1, Rgb c) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                Set(x, y, c);
    }

    void FillDisc(int cx, int cy, int radius, Rgb c) {
        for (int y = cy - radius; y <= cy + radius; ++y)
            for (int x = cx - radius; x <= cx + radius; ++x) {
                long dx = x - cx, dy = y - cy;
                if (dx * dx + dy * dy <= static_cast<long>(radius) * radius)
                    Set(x, y, c);
            }
    }

    // A triangle standing on its base, apex at the top centre of the box.
    void FillTriangle(int x0, int y0, int x1, int y1, Rgb c) {
        const int height = y1 - y0;
        if (height <= 0)
            return;
        // Row y spans mid ± half*(y-y0)/height, so the apex row is one pixel wide. For a box from
        // (0,0) to (10,5), row 4 covers x 1 to 9.
        const int mid = (x0 + x1) / 2;
        const int half = (x1 - x0) / 2;
        for (int y = y0; y < y1; ++y) {
            int reach = static_cast<int>(static_cast<long>(half) * (y - y0) / height);
            for (int x = mid - reach; x <= mid + reach; ++x)
                Set(x, y, c);
        }
    }

    void Line(int x0, int y0, int x1, int y1, int thickness, Rgb c) {
        // Steps along the longer axis, so consecutive points touch. Each point is stamped as a
        // thickness-sized square. With thickness 3 the square runs from x-1 to x+1, and equal end
        // points draw one square.
        const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
        for (int s = 0; s <= steps; ++s) {
            int x = steps == 0 ? x0 : x0 + static_cast<int>(static_cast<long>(x1 - x0) * s / steps);
            int y = steps == 0 ? y0 : y0 + static_cast<int>(static_cast<long>(y1 - y0) * s / steps);
            FillRect(x - thickness / 2, y - thickness / 2, x - thickness / 2 + thickness,
                     y - thickness / 2 + thickness, c);
        }
    }

    const std::vector<uint8_t>& Pixels() const { return px_; }

  private:
    int w_, h_;
    std::vector<uint8_t> px_;
};

// A per-byte xor-and-multiply hash. Each name gives one fixed value, so colours repeat for the
// same name.
uint32_t NameHash(const std::string& name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

void CheckSize(int widthPx, int heightPx) {
    if (widthPx < 1 || heightPx < 1 || widthPx > kMaxFigureSide || heightPx > kMaxFigureSide)
        throw BankError("figure size " + std::to_string(widthPx) + "x" + std::to_string(heightPx) +
                        " is outside 1x1 to " + std::to_string(kMaxFigureSide) + "x" +
                        std::to_string(kMaxFigureSide));
}

}  // namespace

// Checks run before encoding: a 2x2 figure needs exactly 12 bytes of pixels.
std::string EncodeJpeg(int widthPx, int heightPx, const std::vector<uint8_t>& rgb, int quality) {
    CheckSize(widthPx, heightPx);
    if (rgb.size() != static_cast<size_t>(widthPx) * heightPx * 3)
        throw BankError("figure pixels do not match the size " + std::to_string(widthPx) + "x" +
                        std::to_string(heightPx));
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const bool ok = EncodeRaw(widthPx, heightPx, rgb.data(), quality, &buffer, &size);
    std::string bytes;
    // Bytes are copied out of the malloc buffer so it can be freed before any throw below.
    if (ok && buffer != nullptr)
        bytes.assign(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    if (!ok || bytes.size() < 4 || static_cast<unsigned char>(bytes[0]) != 0xFF ||
        static_cast<unsigned char>(bytes[1]) != 0xD8 ||
        static_cast<unsigned char>(bytes[2]) != 0xFF ||
        static_cast<unsigned char>(bytes[3]) != 0xE0)
        throw BankError("the JPEG encoder failed for a figure of " + std::to_string(widthPx) + "x" +
                        std::to_string(heightPx));
    return bytes;
}

std::string MakeFigureJpeg(const std::string& name, int widthPx, int heightPx) {
    CheckSize(widthPx, heightPx);
    static constexpr Rgb kInks[] = {
        {30, 90, 160},  {200, 70, 40},  {40, 140, 70}, {150, 60, 150},
        {210, 150, 20}, {20, 130, 140}, {110, 80, 40}, {180, 40, 90},
    };
    const uint32_t h = NameHash(name);
    const Rgb first = kInks[h % 8];
    // When both hash fields pick the same ink, the second moves three places on. For example,
    // indices 2 and 2 give inks 2 and 5, so the two colours always differ.
    const Rgb second = kInks[(h / 8) % 8 == h % 8 ? (h % 8 + 3) % 8 : (h / 8) % 8];
    const Rgb grid = {205, 215, 230};
    const Rgb ink = {40, 40, 50};

    const int w = widthPx, ht = heightPx;
    const int shortSide = std::min(w, ht);
    Canvas canvas(w, ht, Rgb{248, 246, 238});
    // The grid pitch is a tenth of the shorter side but at least 8 px: 400x300 gives a line every
    // 30 px.
    const int step = std::max(8, shortSide / 10);
    for (int x = 0; x < w; x += step)
        canvas.FillRect(x, 0, x + 1, ht, grid);
    for (int y = 0; y < ht; y += step)
        canvas.FillRect(0, y, w, y + 1, grid);

    // Shapes sit at fractions of the size: at 400x300 the disc centres on (120,135) with radius
    // 60.
    canvas.FillDisc(w * 3 / 10, ht * 45 / 100, shortSide / 5, first);
    canvas.FillRect(w * 56 / 100, ht * 18 / 100, w * 86 / 100, ht * 48 / 100, second);
    canvas.FillTriangle(w * 58 / 100, ht * 56 / 100, w * 84 / 100, ht * 88 / 100, first);
    const int thick = std::max(1, shortSide / 60);
    canvas.Line(w / 10, ht * 9 / 10, w * 9 / 10, ht * 6 / 10, thick, Rgb{190, 30, 30});

    // The frame is drawn last, over the shapes, and is at least one pixel wide (3 px at 300 px
    // short side).
    const int frame = std::max(1, shortSide / 80);
    canvas.FillRect(0, 0, w, frame, ink);
    canvas.FillRect(0, ht - frame, w, ht, ink);
    canvas.FillRect(0, 0, frame, ht, ink);
    canvas.FillRect(w - frame, 0, w, ht, ink);
    return EncodeJpeg(w, ht, canvas.Pixels());
}

}  // namespace ardo::bank
