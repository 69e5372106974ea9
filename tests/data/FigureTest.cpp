/*
 * Tests figure loading with JPEGs built in memory by libjpeg. A picture stored masked (its
 * four-byte head replaced) or plain, colour or grey, loads through LoadFigure into an RGB Picture
 * with its size in pixels and twips. Bytes that do not decode, including a header asking for a
 * huge picture, give error 481 with the label as detail.
 */
#include "data/Figure.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

#include "data/DataRoot.h"
#include "data/Errors.h"
#include "tests/data/TempFolder.h"

namespace ardo::data {
namespace {

// A plain JPEG of one colour (grey when components is 1), as a content tool would store it.
std::string EncodeJpeg(int width, int height, int components, const unsigned char rgb[3]) {
    // jpeg_mem_dest points out at a buffer that libjpeg allocates and sets size when compression
    // ends; the bytes are copied into the string and the buffer released with std::free.
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = components;
    // One component makes a greyscale JPEG, taking only the first value of rgb.
    info.in_color_space = components == 3 ? JCS_RGB : JCS_GRAYSCALE;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    // A single row serves every scanline, since the picture is one colour.
    std::vector<unsigned char> row(static_cast<size_t>(width * components));
    for (int x = 0; x < width; ++x) {
        for (int c = 0; c < components; ++c)
            row[static_cast<size_t>(x * components + c)] = rgb[c];
    }
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string bytes(reinterpret_cast<char*>(out), size);
    std::free(out);
    return bytes;
}

constexpr unsigned char kOrange[3] = {240, 128, 16};

// Every decoding failure must carry number 481, the text "Invalid picture" and, as detail, the
// label given to DecodeJpeg.
void ExpectInvalidPicture(const std::string& bytes) {
    try {
        DecodeJpeg(bytes, "\\Ardo\\FigFiles\\bad.jpg");
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.Number(), 481);
        EXPECT_EQ(e.Text(), "Invalid picture");
        EXPECT_EQ(e.Detail(), "\\Ardo\\FigFiles\\bad.jpg");
    }
}

class FigureTest : public ::testing::Test {
  protected:
    testing::TempFolder folder;
    DataRoot root{folder.Path() / "Ardo"};
};

TEST_F(FigureTest, maskedFile_decodesAndStaysMaskedOnDisk) {
    std::string stored = EncodeJpeg(8, 6, 3, kOrange);
    ASSERT_EQ(std::memcmp(stored.data(), kJpegHead, 4), 0);
    // Masking replaces the JPEG head with "aaaa"; LoadFigure must undo that in memory only, as the
    // last check compares the file with what was written.
    MaskFigure(stored);
    EXPECT_EQ(stored.substr(0, 4), "aaaa");
    folder.Write("Ardo/FigFiles/vor 1.jpg", stored);

    for (const char* path : {"/Ardo/FigFiles/vor 1.jpg", "\\Ardo\\FigFiles\\vor 1.jpg"}) {
        SCOPED_TRACE(path);
        Picture picture = LoadFigure(root, path);
        EXPECT_EQ(picture.widthPx, 8);
        EXPECT_EQ(picture.heightPx, 6);
        // 8 by 6 pixels give 120 by 90 twips, 15 twips to a pixel.
        EXPECT_EQ(picture.WidthTwips(), 120);
        EXPECT_EQ(picture.HeightTwips(), 90);
        ASSERT_EQ(picture.rgb.size(), 8u * 6u * 3u);
        // JPEG is lossy, so each channel of the first pixel may be off by up to 6.
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(picture.rgb[static_cast<size_t>(c)], kOrange[c], 6);
    }
    EXPECT_EQ(folder.Read("Ardo/FigFiles/vor 1.jpg"), stored);  // bytes and length
}

TEST_F(FigureTest, unmaskedAndGreyFiles_decodeToRgb) {
    const unsigned char grey[3] = {100, 100, 100};
    folder.Write("Ardo/FigFiles/plain.jpg", EncodeJpeg(3, 2, 3, kOrange));
    folder.Write("Ardo/FigFiles/grey.jpg", EncodeJpeg(5, 4, 1, grey));
    EXPECT_EQ(LoadFigure(root, "\\Ardo\\FigFiles\\plain.jpg").widthPx, 3);
    Picture picture = LoadFigure(root, "\\Ardo\\FigFiles\\grey.jpg");
    ASSERT_EQ(picture.rgb.size(), 5u * 4u * 3u);
    // A grey file still decodes to three bytes a pixel.
    EXPECT_NEAR(picture.rgb[1], 100, 3);
}

TEST_F(FigureTest, bytesThatDoNotDecode_areAnInvalidPicture) {
    std::string good = EncodeJpeg(16, 16, 3, kOrange);
    // Starts like a masked file but the rest is not JPEG; the copy below gets the real JPEG head
    // instead.
    std::string garbage = "aaaa";
    for (int i = 0; i < 2000; ++i)
        garbage.push_back(static_cast<char>(i * 31 + 7));
    std::string unmaskedGarbage = garbage;
    std::memcpy(unmaskedGarbage.data(), kJpegHead, 4);

    // A header that asks for a picture of 60000 x 60000 pixels.
    std::string huge = good;
    // In the SOF0 frame, height and width are the 16-bit big-endian values at offsets 5 and 7 from
    // the marker; both become 0xEA60, which is 60000.
    size_t frame = huge.find("\xFF\xC0");
    ASSERT_NE(frame, std::string::npos);
    huge[frame + 5] = huge[frame + 7] = static_cast<char>(0xEA);
    huge[frame + 6] = huge[frame + 8] = static_cast<char>(0x60);

    for (const std::string& bytes : {std::string(), std::string("\xFF\xD8"), garbage,
                                     unmaskedGarbage, good.substr(0, 20), huge}) {
        SCOPED_TRACE(bytes.size());
        ExpectInvalidPicture(bytes);
    }
    folder.Write("Ardo/FigFiles/short.jpg", "aa");
    // A file too short to hold the four-byte head still throws an Error.
    EXPECT_THROW(LoadFigure(root, "\\Ardo\\FigFiles\\short.jpg"), Error);
}

TEST_F(FigureTest, missingFile_throwsFileError) {
    try {
        LoadFigure(root, "/Ardo/FigFiles/none.jpg");
        FAIL() << "no error";
    } catch (const FileError& e) {
        // A missing figure is FileError 53, with the path as written for detail.
        EXPECT_EQ(e.Number(), 53);
        EXPECT_EQ(e.Detail(), "/Ardo/FigFiles/none.jpg");
    }
}

}  // namespace
}  // namespace ardo::data
