#include "gdi/escaperecording.h"

#include <mutex>
#include <set>

#include "win/extescape.h"

namespace {

class EscapeRecorder : public IPrinterDcDevice {
public:
    int DrvEscape(ULONG escape, ULONG inputSize, const void* input, ULONG, void*) override
    {
        std::lock_guard lock(mutex);
        RecordedEscape recorded{escape, inputSize, {}};
        if (input != nullptr) {
            const BYTE* bytes = static_cast<const BYTE*>(input);
            recorded.input.assign(bytes, bytes + inputSize);
        }
        escapes.push_back(std::move(recorded));
        return 0;
    }

    std::mutex mutex;
    int recordings = 0;
    std::set<HDC> dcs;
    std::vector<RecordedEscape> escapes;
};

EscapeRecorder& TheEscapeRecorder()
{
    static EscapeRecorder* const recorder = new EscapeRecorder;
    return *recorder;
}

}  // namespace

ScopedEscapeRecording::ScopedEscapeRecording()
{
    EscapeRecorder& recorder = TheEscapeRecorder();
    std::lock_guard lock(recorder.mutex);
    if (recorder.recordings++ == 0) {
        recorder.escapes.clear();
    }
}

ScopedEscapeRecording::~ScopedEscapeRecording()
{
    EscapeRecorder& recorder = TheEscapeRecorder();
    std::set<HDC> dcs;
    {
        std::lock_guard lock(recorder.mutex);
        if (--recorder.recordings > 0) {
            return;
        }
        dcs.swap(recorder.dcs);
        recorder.escapes.clear();
    }
    for (HDC dc : dcs) {
        RegisterPrinterDcDevice(dc, nullptr);
    }
}

std::vector<RecordedEscape> ScopedEscapeRecording::Escapes() const
{
    EscapeRecorder& recorder = TheEscapeRecorder();
    std::lock_guard lock(recorder.mutex);
    return recorder.escapes;
}

namespace gdi {

void EscapeRecordingDcMade(HDC dc)
{
    EscapeRecorder& recorder = TheEscapeRecorder();
    {
        std::lock_guard lock(recorder.mutex);
        if (recorder.recordings == 0 || dc == nullptr) {
            return;
        }
        recorder.dcs.insert(dc);
    }
    RegisterPrinterDcDevice(dc, &recorder);
}

void EscapeRecordingDcDeleted(HDC dc)
{
    EscapeRecorder& recorder = TheEscapeRecorder();
    {
        std::lock_guard lock(recorder.mutex);
        if (recorder.dcs.erase(dc) == 0) {
            return;
        }
    }
    RegisterPrinterDcDevice(dc, nullptr);
}

}  // namespace gdi
