// The libjpeg side of CJPEG: error manager, destination manager, wrappers.
#include <csetjmp>
#include <cstdlib>

#include "cjpeg.h"

#include <jerror.h>

#include "win/filehandleio.h"

namespace {

// Where error_exit leaves to: set by the wrapper around each libjpeg call.
struct JpegExitPoint {
    // Valid only while the JpegGuardedCall frame that filled it is still running.
    std::jmp_buf buffer;
};

// libjpeg's error_exit must not return into the library. Every frame it
// skips is libjpeg's (C) or one of the destination callbacks below, none
// of which holds an object with a destructor.
[[noreturn]] void JpegLeaveThroughExitPoint(j_common_ptr common)
{
    // client_data points to an exit point only during a guarded call. The value 1 makes setjmp
    // return a second time with non-zero, which selects the failure branch there.
    if (auto* exitPoint = static_cast<JpegExitPoint*>(common->client_data)) {
        std::longjmp(exitPoint->buffer, 1);
    }
    // A call made around the wrappers has nowhere to go back to.
    std::abort();
}

// Messages are formatted as libjpeg would and dropped: nothing is printed.
void JpegDropMessage(j_common_ptr common)
{
    char message[JMSG_LENGTH_MAX];
    (*common->err->format_message)(common, message);
}

// Runs one libjpeg call; false when libjpeg reported an error, with the
// compressor destroyed.
template <typename Call>
bool JpegGuardedCall(j_compress_ptr compressor, Call&& call)
{
    // Without an error manager libjpeg could not report a failure, so the caller must put the
    // result of jpeg_std_error_wrapper into err before the first guarded call, creation included.
    if (compressor == nullptr || compressor->err == nullptr) {
        return false;
    }
    JpegExitPoint exitPoint;
    // The caller's own client_data is put back on both ways out. This local is not changed after
    // setjmp, so its value is still defined when longjmp comes back.
    void* const outer = compressor->client_data;
    compressor->client_data = &exitPoint;
    if (setjmp(exitPoint.buffer) != 0) {
        compressor->client_data = outer;
        // Frees the permanent pool too, and with it the destination record. The compressor must be
        // created again before it is used further; the temp file is left as it is.
        jpeg_destroy_compress(compressor);
        return false;
    }
    call();
    compressor->client_data = outer;
    return true;
}

// The cast holds because pub is the first member, and only for a destination that
// jpeg_stdio_dest_wrapper installed.
JpegTempFileDestination* JpegDestinationOf(j_compress_ptr compressor)
{
    return reinterpret_cast<JpegTempFileDestination*>(compressor->dest);
}

// Brings the owner's file to the destination's next write position; a
// record that is closed, or whose pending bytes cannot be written, fails
// the image.
void JpegPositionOwner(j_compress_ptr compressor, JpegTempFileDestination& destination)
{
    CJPEG& owner = *destination.owner;
    // The flush comes before the seek because it writes at the old position and moves the file
    // pointer. ERREXIT does not return.
    if (owner.isOpen == 0 || owner.TempFileFlush() == -1) {
        ERREXIT(compressor, JERR_FILE_WRITE);
    }
    LONG high = 0;
    if (SetFilePointer(owner.handle, static_cast<LONG>(destination.destFilePos), &high, FILE_BEGIN) !=
        destination.destFilePos) {
        ERREXIT(compressor, JERR_FILE_WRITE);
    }
    // TempFileWrite seeks back to filePos between attempts, so without this a retry would write at
    // the wrong offset.
    owner.filePos = destination.destFilePos;
}

// Reached through jpeg_start_compress. libjpeg frees the image pool after each image, so the
// buffer is allocated anew every time. Offsets restart at 0, but the file is not cut here;
// TempFileOpen and TempFileReset do that.
void JpegInitDestination(j_compress_ptr compressor)
{
    JpegTempFileDestination& destination = *JpegDestinationOf(compressor);
    destination.outputBuffer = static_cast<JOCTET*>(
        (*compressor->mem->alloc_small)(reinterpret_cast<j_common_ptr>(compressor), JPOOL_IMAGE,
                                        kJpegOutputBufferSize));
    destination.pub.next_output_byte = destination.outputBuffer;
    destination.pub.free_in_buffer = kJpegOutputBufferSize;
    destination.bytesWritten = 0;
    destination.destFilePos = 0;
}

boolean JpegEmptyOutputBuffer(j_compress_ptr compressor)
{
    JpegTempFileDestination& destination = *JpegDestinationOf(compressor);
    JpegPositionOwner(compressor, destination);
    // The whole buffer is written whatever free_in_buffer says, and a short write counts as an
    // error, since a gap would ruin the stream.
    if (destination.owner->TempFileWrite(destination.outputBuffer, static_cast<int>(kJpegOutputBufferSize)) !=
        static_cast<int>(kJpegOutputBufferSize)) {
        ERREXIT(compressor, JERR_FILE_WRITE);
    }
    destination.destFilePos += kJpegOutputBufferSize;
    destination.bytesWritten += kJpegOutputBufferSize;
    destination.pub.next_output_byte = destination.outputBuffer;
    destination.pub.free_in_buffer = kJpegOutputBufferSize;
    // TRUE tells libjpeg that the buffer is free again; FALSE would ask it to suspend.
    return TRUE;
}

// Reached through jpeg_finish_compress, it writes what is left in the buffer. For a 10000-byte
// image two full buffers went to offsets 0 and 4096; free_in_buffer is then 2288, so 1808 bytes go
// to offset 8192 and bytesWritten ends at 10000.
void JpegTermDestination(j_compress_ptr compressor)
{
    JpegTempFileDestination& destination = *JpegDestinationOf(compressor);
    const auto count = static_cast<int>(kJpegOutputBufferSize - destination.pub.free_in_buffer);
    if (count == 0) {
        return;
    }
    JpegPositionOwner(compressor, destination);
    if (destination.owner->TempFileWrite(destination.outputBuffer, count) != count) {
        ERREXIT(compressor, JERR_FILE_WRITE);
    }
    destination.destFilePos += static_cast<DWORD>(count);
    destination.bytesWritten += static_cast<DWORD>(count);
}

}  // namespace

jpeg_error_mgr* CJPEG::jpeg_std_error_wrapper(jpeg_error_mgr* errorManager)
{
    if (errorManager == nullptr) {
        return nullptr;
    }
    // Fills in every routine, so the two replacements below must come after it.
    jpeg_std_error(errorManager);
    errorManager->error_exit = JpegLeaveThroughExitPoint;
    errorManager->output_message = JpegDropMessage;
    return errorManager;
}

// jpeg_create_compress zeroes the structure but keeps err and client_data, so the exit point set
// by JpegGuardedCall survives and an error during creation is caught as well.
bool CJPEG::jpeg_create_compress_wrapper(j_compress_ptr compressor)
{
    return JpegGuardedCall(compressor, [compressor] { jpeg_create_compress(compressor); });
}

bool CJPEG::jpeg_stdio_dest_wrapper(j_compress_ptr compressor)
{
    return JpegGuardedCall(compressor, [this, compressor] {
        // The record is allocated once and reused for later images, because permanent memory is
        // freed only when the compressor is destroyed.
        if (compressor->dest == nullptr) {
            compressor->dest = static_cast<jpeg_destination_mgr*>((*compressor->mem->alloc_small)(
                reinterpret_cast<j_common_ptr>(compressor), JPOOL_PERMANENT, sizeof(JpegTempFileDestination)));
        } else if (compressor->dest->init_destination != JpegInitDestination) {
            // Another destination's record may be smaller than ours.
            ERREXIT(compressor, JERR_BUFFER_SIZE);
        }
        JpegTempFileDestination& destination = *JpegDestinationOf(compressor);
        destination.pub.init_destination = JpegInitDestination;
        destination.pub.empty_output_buffer = JpegEmptyOutputBuffer;
        destination.pub.term_destination = JpegTermDestination;
        destination.pub.next_output_byte = nullptr;
        destination.pub.free_in_buffer = 0;
        destination.bytesWritten = 0;
        // The compressor keeps a bare pointer to this object, which must therefore stay alive and
        // in place until the image is finished or the compressor destroyed.
        destination.owner = this;
        destination.destFilePos = 0;
        // The buffer comes later, from JpegInitDestination; until then libjpeg sees no room to
        // write.
        destination.outputBuffer = nullptr;
    });
}

// libjpeg derives the defaults from in_color_space, so that is set first. Quality and other
// settings come afterwards, as this call overwrites them.
bool CJPEG::jpeg_set_defaults_wrapper(j_compress_ptr compressor)
{
    return JpegGuardedCall(compressor, [compressor] { jpeg_set_defaults(compressor); });
}

bool CJPEG::jpeg_set_quality_wrapper(j_compress_ptr compressor, int quality, boolean forceBaseline)
{
    return JpegGuardedCall(compressor,
                           [compressor, quality, forceBaseline] { jpeg_set_quality(compressor, quality, forceBaseline); });
}

// Needs the destination installed, since this call runs JpegInitDestination and begins the output.
bool CJPEG::jpeg_start_compress_wrapper(j_compress_ptr compressor, boolean writeAllTables)
{
    return JpegGuardedCall(compressor,
                           [compressor, writeAllTables] { jpeg_start_compress(compressor, writeAllTables); });
}

JDIMENSION CJPEG::jpeg_write_scanlines_wrapper(j_compress_ptr compressor, JSAMPARRAY rows, JDIMENSION count)
{
    JDIMENSION written = 0;
    const bool done = JpegGuardedCall(compressor, [compressor, rows, count, &written] {
        written = jpeg_write_scanlines(compressor, rows, count);
    });
    // After an error the count is not used: 0 is the answer even if libjpeg had already taken some
    // rows.
    return done ? written : 0;
}

// Fails when fewer rows than the image height were written. On success the compressor still exists
// and can take another image.
bool CJPEG::jpeg_finish_compress_wrapper(j_compress_ptr compressor)
{
    return JpegGuardedCall(compressor, [compressor] { jpeg_finish_compress(compressor); });
}

// Runs without an exit point, so it needs no error manager. On a zeroed or already destroyed
// compressor, where mem is null, it frees nothing.
void CJPEG::jpeg_destroy_compress_wrapper(j_compress_ptr compressor)
{
    if (compressor != nullptr) {
        jpeg_destroy_compress(compressor);
    }
}
