/*
 * Opens a connection to the display, checks that its pixels already have the layout of QImage's
 * RGB32, and fetches the root window in one request. Each failure ends in a null image, and the
 * connection and the reply are released on every path by their owners.
 */
#include "tests/e2e/RootWindowPicture.h"

#include <cstdlib>
#include <memory>

#include <xcb/xcb.h>

namespace {

// xcb_connect returns an object even when it fails, and that too has to be given to
// xcb_disconnect.
struct Disconnect {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};

// The bits per pixel of a ZPixmap of `depth` on this connection.
int BitsPerPixel(const xcb_setup_t* setup, uint8_t depth) {
    for (auto format = xcb_setup_pixmap_formats_iterator(setup); format.rem != 0;
         xcb_format_next(&format)) {
        if (format.data->depth == depth) {
            return format.data->bits_per_pixel;
        }
    }
    // No format of this depth: 0 fails the caller's test for 32.
    return 0;
}

}  // namespace

QImage RootWindowPicture(const QString& display) {
    const std::unique_ptr<xcb_connection_t, Disconnect> connection(
        xcb_connect(display.toLocal8Bit().constData(), nullptr));
    if (xcb_connection_has_error(connection.get()) != 0) {
        return {};
    }
    const xcb_setup_t* setup = xcb_get_setup(connection.get());
    const xcb_screen_t* screen = xcb_setup_roots_iterator(setup).data;
    // Pixels of depth 24 in 32 bits, in the machine's byte order: QImage's RGB32.
    if ((screen->root_depth != 24 && screen->root_depth != 32) ||
        BitsPerPixel(setup, screen->root_depth) != 32 ||
        setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) {
        return {};
    }
    const xcb_get_image_cookie_t cookie =
        xcb_get_image(connection.get(), XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, 0, 0,
                      screen->width_in_pixels, screen->height_in_pixels, ~0U);
    const std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> reply(
        xcb_get_image_reply(connection.get(), cookie, nullptr), &std::free);
    const int width = screen->width_in_pixels;
    const int height = screen->height_in_pixels;
    // Guards the read below: a 1280x800 screen needs 4,096,000 bytes.
    if (!reply || xcb_get_image_data_length(reply.get()) < width * height * 4) {
        return {};
    }
    // This QImage only borrows the reply's memory, so the deep copy has to be made before the
    // reply is freed on return.
    return QImage(xcb_get_image_data(reply.get()), width, height, width * 4, QImage::Format_RGB32)
        .copy();
}
