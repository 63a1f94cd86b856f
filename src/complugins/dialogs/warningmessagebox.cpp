/*
 * Loads a caption and a message by resource id, cuts them to fixed lengths and shows them in a
 * warning box on a separate thread.
 */
#include "complugins/dialogs/warningmessagebox.h"

#include "complugins/dialogs/printtimedialogsupport.h"
#include "toolbelt/textresourceloader.h"
#include "win/headlessuser.h"

namespace warningmessagebox_detail {

constexpr std::size_t kCaptionCharacters = 128;
constexpr std::size_t kMessageCharacters = 511;

struct MessageBoxRecord {
    WorkflowObjectWithReusableDataModel* dataModel;
    HMODULE module;
    HMODULE textModule;
    std::uint32_t reserved;
    std::uint16_t captionId;
    std::uint16_t messageId;
};

// A text within the limit comes back whole, an empty one included. A longer one loses its tail: a
// caption of 130 code units keeps the first 128.
CXString LoadCut(std::uint32_t id, std::size_t characters)
{
    CXString text = TextResourceLoader::LoadStringW(id);
    if (text.Str().size() > characters) {
        text.Str().resize(characters);
    }
    return text;
}

}  // namespace warningmessagebox_detail

void ShowWarningMessageBoxOnThread(WorkflowObjectWithReusableDataModel* dataModel, HMODULE textModule,
                                   std::uint16_t captionId, std::uint16_t messageId)
{
    using namespace warningmessagebox_detail;
    // The thread's lambda reads this local by reference, so it has to stay alive until the box is
    // closed and RunOnOwnThread returns.
    const MessageBoxRecord record{dataModel, nullptr, textModule, 0, captionId, messageId};
    PrintTimeDialogSupport::RunOnOwnThread(
        [&record] {
            const CXString caption = LoadCut(record.captionId, kCaptionCharacters);
            const CXString message = LoadCut(record.messageId, kMessageCharacters);
            TextResourceLoader::Initialize(record.dataModel, false);
            MessageBoxW(nullptr, message.c_str(), caption.c_str(), PrintTimeDialogSupport::WarningStyle());
        },
        false);
}
