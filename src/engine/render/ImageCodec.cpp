/*
 * Converts between RGBA pixels and PNG or JPEG bytes. libpng and libjpeg do the encoding; decoding
 * looks at the first bytes and uses libjpeg for JPEG and cairo for PNG. cairo's pixels are
 * premultiplied 32-bit words while RgbaImage holds straight alpha, so the row conversions stand
 * between the two. Fatal errors in libpng and libjpeg come back by a long jump, so their calls sit
 * in small functions of plain data. Decode checks the sides in the header before any pixel memory
 * is reserved.
 */
#include "engine/render/ImageCodec.h"

#include <cairo.h>
#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "engine/platform/Log.h"

namespace engine {
namespace {
// The encoders compute row addresses from the width without further checks, so the buffer must
// match exactly: 2 x 3 pixels need 24 bytes. The sides are tested as positive first, so the casts
// to size_t cannot wrap.
bool Whole(const RgbaImage& image) {
    return image.width > 0 && image.height > 0 && image.width <= ImageCodec::kMaxSide &&
           image.height <= ImageCodec::kMaxSide &&
           image.pixels.size() == static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4;
}

void SetError(std::string* error, std::string why) {
    if (error != nullptr) *error = std::move(why);
}

// Reaches WritePngBytes through libpng's io pointer. It borrows the output vector, which must
// outlive the write.
struct PngWrite {
    std::vector<uint8_t>* out;
};

void WritePngBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* w = static_cast<PngWrite*>(png_get_io_ptr(png));
    // Tested before the bytes are added, so the output stays within the limit. png_error does not
    // return: it jumps to the setjmp in WritePngTo.
    if (w->out->size() + length > ImageCodec::kMaxEncodedBytes) png_error(png, "too large");
    w->out->insert(w->out->end(), data, data + length);
}

// The borrowed input and the position of the next unread byte.
struct PngRead {
    const std::vector<uint8_t>* in;
    size_t at = 0;
};

cairo_status_t ReadPng(void* closure, unsigned char* data, unsigned int length) {
    auto* r = static_cast<PngRead*>(closure);
    // Since at never passes the size, the subtraction cannot wrap. cairo expects all the bytes it
    // asks for, so a short rest is an error.
    if (r->in->size() - r->at < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, r->in->data() + r->at, length);
    r->at += length;
    return CAIRO_STATUS_SUCCESS;
}

// libjpeg reports a fatal error by calling error_exit; it must not return, so it jumps back.
struct JpegError {
    // Must stay the first member: libjpeg knows only this part, and JpegFail casts its address
    // back to the whole JpegError.
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// Warnings (a truncated file, say) end in a failure or a usable image; either way not on stderr.
void JpegQuiet(j_common_ptr) {}

void JpegFail(j_common_ptr info) {
    auto* e = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, e->message);
    // The text is already in e->message, where the code after setjmp picks it up.
    std::longjmp(e->jump, 1);
}

// Only plain data lives in the frames that setjmp guards.
bool CompressJpeg(const uint8_t* rgba, int width, int height, int quality, unsigned char** out,
                  unsigned long* size, char* message) {
    jpeg_compress_struct c;
    JpegError err;
    // Fills in the default handlers, so the two replacements must come after it.
    c.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = JpegFail;
    err.mgr.output_message = JpegQuiet;
    err.message[0] = '\0';
    // Set before the first libjpeg call that can fail. A jump arrives here with a non-zero result.
    if (setjmp(err.jump)) {
        // Copies the full array, so the caller's buffer must hold JMSG_LENGTH_MAX bytes.
        std::memcpy(message, err.message, sizeof err.message);
        jpeg_destroy_compress(&c);
        return false;
    }
    jpeg_create_compress(&c);
    jpeg_mem_dest(&c, out, size);
    c.image_width = static_cast<JDIMENSION>(width);
    c.image_height = static_cast<JDIMENSION>(height);
    c.input_components = 4;
    // A libjpeg-turbo format that takes four-byte pixels as they are; JPEG has no alpha, so that
    // byte is ignored. It must be set before jpeg_set_defaults, which reads it to choose the
    // file's colour space.
    c.in_color_space = JCS_EXT_RGBA;
    jpeg_set_defaults(&c);
    // libjpeg itself limits quality to 1..100, so it is passed on unchecked.
    jpeg_set_quality(&c, quality, TRUE);
    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < c.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgba + static_cast<size_t>(c.next_scanline) *
                                                       static_cast<size_t>(width) * 4);
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    return true;
}

// Reads the header first so the size is checked before the pixels are reserved.
bool DecompressJpeg(const uint8_t* bytes, size_t size, std::vector<uint8_t>* pixels, int* width, int* height,
                    char* message) {
    jpeg_decompress_struct d;
    JpegError err;
    d.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = JpegFail;
    err.mgr.output_message = JpegQuiet;
    err.message[0] = '\0';
    if (setjmp(err.jump)) {
        std::memcpy(message, err.message, sizeof err.message);
        jpeg_destroy_decompress(&d);
        return false;
    }
    jpeg_create_decompress(&d);
    jpeg_mem_src(&d, bytes, static_cast<unsigned long>(size));
    jpeg_read_header(&d, TRUE);
    if (d.image_width < 1 || d.image_height < 1 ||
        d.image_width > static_cast<JDIMENSION>(ImageCodec::kMaxSide) ||
        d.image_height > static_cast<JDIMENSION>(ImageCodec::kMaxSide)) {
        // A size refusal is no libjpeg error, so its text is put into the same buffer by hand.
        std::snprintf(message, JMSG_LENGTH_MAX, "image size %u x %u is outside 1..%d", d.image_width,
                      d.image_height, ImageCodec::kMaxSide);
        jpeg_destroy_decompress(&d);
        return false;
    }
    // Set after the header, which picks a default, and before the start, which fixes the format.
    // The alpha bytes come out as 255.
    d.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&d);
    *width = static_cast<int>(d.output_width);
    *height = static_cast<int>(d.output_height);
    // The output size is known once decompression has started. The vector belongs to the caller,
    // so a later jump skips no destructor.
    pixels->resize(static_cast<size_t>(d.output_width) * d.output_height * 4);
    while (d.output_scanline < d.output_height) {
        JSAMPROW row = pixels->data() + static_cast<size_t>(d.output_scanline) * d.output_width * 4;
        jpeg_read_scanlines(&d, &row, 1);
    }
    jpeg_finish_decompress(&d);
    jpeg_destroy_decompress(&d);
    return true;
}
}  // namespace

bool ImageCodec::IsPng(const std::vector<uint8_t>& b) {
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The length is tested first, so memcmp does not read past a short input.
    return b.size() >= 8 && std::memcmp(b.data(), sig, 8) == 0;
}

bool ImageCodec::IsJpeg(const std::vector<uint8_t>& b) {
    // The start-of-image marker followed by the first byte of the next marker.
    return b.size() >= 3 && b[0] == 0xff && b[1] == 0xd8 && b[2] == 0xff;
}

// Divides the alpha back out, adding half of it to round to nearest: red 64 at alpha 128 gives
// (16320 + 64) / 128 = 128. Colours must not exceed their alpha, as premultiplied data guarantees,
// or the result would not fit a byte.
void ImageCodec::UnpremultiplyRow(const uint32_t* argb, uint8_t* out, int count) {
    for (int x = 0; x < count; ++x, out += 4) {
        uint32_t p = argb[x];
        uint32_t a = p >> 24;
        uint32_t r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
        // Alpha 0 would divide by zero, and at 255 the colours are already straight.
        if (a != 0 && a != 255) {
            r = (r * 255 + a / 2) / a;
            g = (g * 255 + a / 2) / a;
            b = (b * 255 + a / 2) / a;
        }
        out[0] = static_cast<uint8_t>(r);
        out[1] = static_cast<uint8_t>(g);
        out[2] = static_cast<uint8_t>(b);
        out[3] = static_cast<uint8_t>(a);
    }
}

// Rows are stride bytes apart in the source but packed in the result, so any padding is dropped.
// The source must be aligned for 32-bit reads.
RgbaImage ImageCodec::FromPremultiplied(const uint8_t* argb, int width, int height, int stride) {
    RgbaImage image{width, height, {}};
    image.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        UnpremultiplyRow(
            reinterpret_cast<const uint32_t*>(argb + static_cast<size_t>(y) * static_cast<size_t>(stride)),
            image.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 4, width);
    }
    return image;
}

// The target needs stride times height bytes. The input pointer runs straight on from row to row,
// since RgbaImage has no padding.
void ImageCodec::ToPremultiplied(const RgbaImage& image, uint8_t* argb, int stride) {
    const uint8_t* in = image.pixels.data();
    for (int y = 0; y < image.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(argb + static_cast<size_t>(y) * static_cast<size_t>(stride));
        for (int x = 0; x < image.width; ++x, in += 4) {
            uint32_t a = in[3];
            // Adding 127 rounds to nearest: 128 at alpha 128 gives 16511 / 255 = 64. At alpha 0
            // the colour is lost.
            uint32_t r = (in[0] * a + 127) / 255, g = (in[1] * a + 127) / 255, b = (in[2] * a + 127) / 255;
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
}

namespace {
// The libpng calls alone, so its long jump on an error crosses no C++ object.
bool WritePngTo(PngWrite* w, const RgbaImage& image, int level, bool opaque, png_bytepp rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // info is also null when png is, so one test covers both failures.
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Errors from the calls below, including the size limit in WritePngBytes, land here.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, w, WritePngBytes, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, level);
    // Screens are mostly flat runs: the "sub" filter and run-length matching keep them small at
    // a fraction of the cost of a full search.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_compression_strategy(png, Z_RLE);
    png_write_info(png, info);
    // Makes libpng drop the fourth byte of each pixel, so RGBA rows can be written as RGB.
    if (opaque) png_set_filler(png, 0, PNG_FILLER_AFTER);  // the rows keep their alpha byte
    png_write_rows(png, rows, static_cast<png_uint_32>(image.height));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}
}  // namespace

std::vector<uint8_t> ImageCodec::EncodePng(const RgbaImage& image, int level) {
    std::vector<uint8_t> out;
    if (!Whole(image)) {
        Log::Error("ImageCodec.EncodePng: the image is not whole");
        return out;
    }
    std::vector<png_bytep> rows(static_cast<size_t>(image.height));
    // libpng reads the rows only; its row type is not const.
    auto* first = const_cast<uint8_t*>(image.pixels.data());
    // Pointers into the image itself, so no pixels are copied.
    for (size_t y = 0; y < rows.size(); ++y) rows[y] = first + y * static_cast<size_t>(image.width) * 4;
    bool opaque = true;
    // Looks at each alpha byte and stops at the first that is not 255. An opaque image is written
    // without an alpha channel.
    for (size_t i = 3; i < image.pixels.size() && opaque; i += 4) opaque = image.pixels[i] == 255;
    PngWrite w{&out};
    if (!WritePngTo(&w, image, std::clamp(level, 0, 9), opaque, rows.data())) {
        Log::Error("ImageCodec.EncodePng: the encoder failed (or the PNG outgrew its limit)");
        // A failed write may leave the first part of a PNG behind; clearing it makes an empty
        // result mean failure.
        out.clear();
    }
    return out;
}

std::vector<uint8_t> ImageCodec::EncodeJpeg(const RgbaImage& image, int quality) {
    std::vector<uint8_t> out;
    if (!Whole(image)) {
        Log::Error("ImageCodec.EncodeJpeg: the image is not whole");
        return out;
    }
    // A null buffer of size 0 tells jpeg_mem_dest to allocate one with malloc, which is why
    // std::free releases it.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    char message[JMSG_LENGTH_MAX] = {};
    bool ok = CompressJpeg(image.pixels.data(), image.width, image.height, quality, &buffer, &size, message);
    if (ok && size <= kMaxEncodedBytes) out.assign(buffer, buffer + size);
    std::free(buffer);
    if (!ok) Log::Error(std::string("ImageCodec.EncodeJpeg: ") + message);
    return out;
}

std::optional<RgbaImage> ImageCodec::Decode(const std::vector<uint8_t>& bytes, std::string* error) {
    if (bytes.size() > kMaxEncodedBytes) {
        SetError(error, "the encoded image is larger than " + std::to_string(kMaxEncodedBytes) + " bytes");
        return std::nullopt;
    }
    if (IsJpeg(bytes)) {
        RgbaImage image;
        char message[JMSG_LENGTH_MAX] = {};
        if (!DecompressJpeg(bytes.data(), bytes.size(), &image.pixels, &image.width, &image.height,
                            message)) {
            SetError(error, std::string("JPEG: ") + message);
            return std::nullopt;
        }
        return image;
    }
    if (!IsPng(bytes)) {
        SetError(error, "neither PNG nor JPEG");
        return std::nullopt;
    }
    // The header's size is checked before cairo reserves the pixels.
    if (bytes.size() < 24) {
        SetError(error, "PNG: truncated header");
        return std::nullopt;
    }
    // Reads a big-endian number: bytes 00 00 04 38 give 1080. The first three bytes are widened
    // before the shift so the top one cannot overflow an int.
    auto be32 = [&](size_t at) {
        return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) |
               (uint32_t{bytes[at + 2]} << 8) | bytes[at + 3];
    };
    // The signature takes 8 bytes and the first chunk's length and type 8 more, so width starts at
    // 16 and height at 20, ending at byte 24.
    uint32_t w = be32(16), h = be32(20);
    // Compared as unsigned, so a huge side is refused instead of turning negative.
    if (w < 1 || h < 1 || w > static_cast<uint32_t>(kMaxSide) || h > static_cast<uint32_t>(kMaxSide)) {
        SetError(error, "PNG: image size " + std::to_string(w) + " x " + std::to_string(h) +
                            " is outside 1.." + std::to_string(kMaxSide));
        return std::nullopt;
    }
    PngRead r{&bytes};
    cairo_surface_t* s = cairo_image_surface_create_from_png_stream(ReadPng, &r);
    // cairo returns an error surface rather than null, so the status tells, and that surface is
    // destroyed like any other.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        SetError(error, std::string("PNG: ") + cairo_status_to_string(cairo_surface_status(s)));
        cairo_surface_destroy(s);
        return std::nullopt;
    }
    // Names the one surface still to be destroyed: s itself, or the copy that replaces it.
    cairo_surface_t* argb = s;
    if (cairo_image_surface_get_format(s) != CAIRO_FORMAT_ARGB32) {
        // Opaque PNGs come back as RGB24; paint onto an ARGB surface to read one layout.
        argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(s),
                                          cairo_image_surface_get_height(s));
        cairo_t* cr = cairo_create(argb);
        cairo_set_source_surface(cr, s, 0, 0);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(s);
    }
    // cairo may hold pending drawing, so it must be flushed before its pixels are read directly.
    cairo_surface_flush(argb);
    RgbaImage image =
        FromPremultiplied(cairo_image_surface_get_data(argb), cairo_image_surface_get_width(argb),
                          cairo_image_surface_get_height(argb), cairo_image_surface_get_stride(argb));
    // The pixels have been copied into image by now, so the surface can go.
    cairo_surface_destroy(argb);
    return image;
}

}  // namespace engine
