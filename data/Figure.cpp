#include "data/Figure.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

// After jpeglib.h, which it needs.
#include <jerror.h>

#include "data/Errors.h"
#include "data/QuestionFiles.h"

namespace ardo::data {
namespace {

// Bounds that keep a hostile header from asking for a huge buffer or endless work.
constexpr unsigned kMaxSide = 10000;
constexpr unsigned long long kMaxPixels = 40'000'000ULL;
constexpr int kMaxScans = 500;

Error InvalidPicture(const std::string& label) {
    return Error(481, "Invalid picture", label);
}

// Everything the decoder touches lives here, outside the frame that calls setjmp, so a
// long jump back leaves no C++ object half-made and no local variable clobbered.
struct DecodeJob {
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    jpeg_progress_mgr progress;
    std::jmp_buf jump;
    const unsigned char* data = nullptr;
    unsigned long size = 0;
    unsigned char* pixels = nullptr;  // the caller's buffer, width * height * 3
    unsigned width = 0;
    unsigned height = 0;
    bool damaged = false;  // the picture lost data: it would show half drawn
};

DecodeJob* JobOf(j_common_ptr info) {
    return static_cast<DecodeJob*>(info->client_data);
}

// libjpeg's own handler ends the process; this one returns to RunDecode instead.
void OnError(j_common_ptr info) {
    std::longjmp(JobOf(info)->jump, 1);
}

// Warnings are not printed.
void OnMessage(j_common_ptr) {}

// libjpeg carries on over missing or damaged data, filling the rest with grey; such a
// picture is refused rather than shown half drawn. Harmless warnings (stray bytes between
// markers) are let pass.
void OnEmit(j_common_ptr info, int level) {
    if (level >= 0)
        return;
    switch (info->err->msg_code) {
        case JWRN_JPEG_EOF:
        case JWRN_HIT_MARKER:
        case JWRN_MUST_RESYNC:
        case JWRN_HUFF_BAD_CODE:
            JobOf(info)->damaged = true;
            break;
        default:
            break;
    }
}

// A progressive file may carry thousands of tiny scans; refuse it rather than spin.
void OnProgress(j_common_ptr info) {
    auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->input_scan_number > kMaxScans)
        std::longjmp(JobOf(info)->jump, 1);
}

// First half of a decode: reads the header and starts the decompressor for RGB output,
// setting job.width and job.height. Returns false (the decompressor destroyed) when the
// bytes do not decode or the picture is too large. Holds no objects with destructors:
// libjpeg reports failures by a long jump back into this frame.
bool StartDecode(DecodeJob& job) {
    job.info.err = jpeg_std_error(&job.errors);
    job.info.client_data = &job;  // kept by jpeg_create_decompress
    job.errors.error_exit = OnError;
    job.errors.output_message = OnMessage;
    job.errors.emit_message = OnEmit;
    job.progress.progress_monitor = OnProgress;
    if (setjmp(job.jump) != 0) {
        jpeg_destroy_decompress(&job.info);
        return false;
    }
    jpeg_create_decompress(&job.info);
    job.info.progress = &job.progress;
    jpeg_mem_src(&job.info, job.data, job.size);
    jpeg_read_header(&job.info, TRUE);
    if (job.info.image_width == 0 || job.info.image_height == 0 ||
        job.info.image_width > kMaxSide || job.info.image_height > kMaxSide ||
        static_cast<unsigned long long>(job.info.image_width) * job.info.image_height >
            kMaxPixels) {
        jpeg_destroy_decompress(&job.info);
        return false;
    }
    job.info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&job.info);
    if (job.info.output_components != 3 || job.info.output_width == 0 ||
        job.info.output_height == 0 || job.info.output_width > kMaxSide ||
        job.info.output_height > kMaxSide) {
        jpeg_destroy_decompress(&job.info);
        return false;
    }
    job.width = job.info.output_width;
    job.height = job.info.output_height;
    return true;
}

// Second half: decodes the scanlines into job.pixels (width * height * 3 bytes, owned by
// the caller) and destroys the decompressor. Returns false when the data fail or were
// damaged. Holds no objects with destructors, as StartDecode.
bool FinishDecode(DecodeJob& job) {
    if (setjmp(job.jump) != 0) {
        jpeg_destroy_decompress(&job.info);
        return false;
    }
    const size_t stride = static_cast<size_t>(job.width) * 3;
    while (job.info.output_scanline < job.info.output_height) {
        JSAMPROW row = job.pixels + stride * job.info.output_scanline;
        if (jpeg_read_scanlines(&job.info, &row, 1) != 1) {
            job.damaged = true;
            break;
        }
    }
    if (!job.damaged)
        jpeg_finish_decompress(&job.info);
    jpeg_destroy_decompress(&job.info);
    return !job.damaged;
}

}  // namespace

Picture DecodeJpeg(const std::string& bytes, const std::string& label) {
    if (bytes.size() < 4)
        throw InvalidPicture(label);
    DecodeJob job;
    job.data = reinterpret_cast<const unsigned char*>(bytes.data());
    job.size = static_cast<unsigned long>(bytes.size());
    if (!StartDecode(job))
        throw InvalidPicture(label);

    // The pixels go straight into the picture; the decoder is destroyed before any failure
    // leaves this function.
    Picture picture;
    picture.widthPx = static_cast<int>(job.width);
    picture.heightPx = static_cast<int>(job.height);
    try {
        picture.rgb.resize(static_cast<size_t>(job.width) * job.height * 3);
    } catch (...) {
        jpeg_destroy_decompress(&job.info);
        throw;
    }
    job.pixels = picture.rgb.data();
    if (!FinishDecode(job))
        throw InvalidPicture(label);
    return picture;
}

Picture LoadFigure(const DataRoot& root, const std::string& programPath) {
    std::string bytes = ReadWholeFile(root, programPath, kFigureFileLimit);
    if (bytes.size() < 4)
        throw InvalidPicture(programPath);
    // The stored figure is masked; unmask the program's own copy, never the file.
    std::memcpy(bytes.data(), kJpegHead, 4);
    return DecodeJpeg(bytes, programPath);
}

void MaskFigure(std::string& jpegBytes) {
    std::memcpy(jpegBytes.data(), kFigureMask, std::min<size_t>(4, jpegBytes.size()));
}

}  // namespace ardo::data
