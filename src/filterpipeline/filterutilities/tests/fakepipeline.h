// A print filter pipeline played by the tests: streams over memory, XPS
// parts, a reader that hands out a list of parts, a writer, a communicator,
// a property bag and a manager control that record what the filter does.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "win/comptr.h"
#include "win/hresult.h"
#include "win/objidl.h"
#include "win/printpipeline.h"
#include "win/variant.h"
#include "win/xpsdocument.h"

namespace fakepipeline {

// A counted reference that takes over the maker's reference of a new object.
template <class T>
CComPtr<T> Make(T* object)
{
    // The pointer adds a reference to the one from creation, making 2; the Release leaves 1, held
    // by the returned pointer.
    CComPtr<T> held(object);
    object->Release();
    return held;
}

// Every fake call is written here, in order, as "Name" or "Name:detail".
using CallLog = std::vector<std::string>;

// Collects what is written in one string. The log is optional and not owned, so it must outlive
// the stream; of the calls, only Close is logged.
class FakeWriteStream final : public ComObject<IPrintWriteStream> {
public:
    explicit FakeWriteStream(CallLog* log = nullptr) : m_log(log) {}
    HRESULT WriteBytes(const void* buffer, ULONG count, ULONG* written) override
    {
        // Counted before the forced failure, so writes includes the attempts that failed and left
        // bytes unchanged.
        ++writes;
        if (failWrites) {
            return E_FAIL;
        }
        bytes.append(static_cast<const char*>(buffer), count);
        if (written != nullptr) {
            *written = count;
        }
        return S_OK;
    }
    void Close() override
    {
        // Counts every call, so a test can tell one Close from two.
        ++closes;
        if (m_log != nullptr) {
            m_log->push_back("Close");
        }
    }

    std::string bytes;
    int writes = 0;
    int closes = 0;
    bool failWrites = false;

private:
    CallLog* m_log;
};

class FakeReadStream final : public ComObject<IPrintReadStream> {
public:
    explicit FakeReadStream(std::string content) : bytes(std::move(content)) {}
    // Moves from the start, the current position or the end: with 10 bytes, a move of -3 from the
    // end gives position 7. A target before the start is refused and the position stays.
    HRESULT Seek(LONGLONG move, DWORD origin, ULONGLONG* newPosition) override
    {
        const LONGLONG base = origin == STREAM_SEEK_SET   ? 0
                              : origin == STREAM_SEEK_CUR ? static_cast<LONGLONG>(position)
                                                          : static_cast<LONGLONG>(bytes.size());
        if (base + move < 0) {
            return E_INVALIDARG;
        }
        position = static_cast<std::size_t>(base + move);
        if (newPosition != nullptr) {
            *newPosition = position;
        }
        return S_OK;
    }
    HRESULT ReadBytes(void* buffer, ULONG count, ULONG* read, BOOL* endOfFile) override
    {
        ++reads;
        // Runs after the counter has gone up but before the position moves, so the hook sees where
        // this read begins.
        if (onRead) {
            onRead();
        }
        // A position beyond the end counts as nothing left; the plain subtraction would wrap round
        // to a huge number.
        const std::size_t left = position < bytes.size() ? bytes.size() - position : 0;
        const std::size_t n = std::min<std::size_t>(left, count);
        std::copy_n(bytes.data() + position, n, static_cast<char*>(buffer));
        // The end flag comes with the read that takes the last byte, not with an empty read after
        // it: 5000 bytes read in blocks of 4096 give FALSE, then 904 bytes with TRUE.
        position += n;
        *read = static_cast<ULONG>(n);
        *endOfFile = position >= bytes.size() ? TRUE : FALSE;
        return S_OK;
    }

    std::string bytes;
    std::size_t position = 0;
    // Called at every read, for tests that look at how the stream is read.
    std::function<void()> onRead;
    int reads = 0;
};

// A ticket whose XML is fixed when it is made; reading it through a stream does not change it.
class FakePrintTicketPart final : public ComObject<IPartPrintTicket, IPartBase> {
public:
    FakePrintTicketPart(std::u16string partUri, std::string xml) : uri(std::move(partUri)), content(std::move(xml)) {}
    HRESULT GetUri(BSTR* out) override
    {
        *out = SysAllocStringLen(uri.data(), static_cast<UINT>(uri.size()));
        return S_OK;
    }
    // Each call makes a new stream over a copy of the XML, so each reader starts at position 0.
    // The caller owns the reference.
    HRESULT GetStream(IPrintReadStream** stream) override
    {
        *stream = new FakeReadStream(content);
        return S_OK;
    }

    std::u16string uri;
    std::string content;
};

// A resource part (font, image): its name and what was written into it.
class FakeResourcePart final : public ComObject<IPartBase> {
public:
    explicit FakeResourcePart(std::u16string partUri) : uri(std::move(partUri)) {}
    HRESULT GetUri(BSTR* out) override
    {
        *out = SysAllocStringLen(uri.data(), static_cast<UINT>(uri.size()));
        return S_OK;
    }
    // The output is cleared before the failure, so the caller has no stale pointer to release.
    HRESULT GetStream(IPrintReadStream** stream) override
    {
        *stream = nullptr;
        return E_NOTIMPL;
    }

    std::u16string uri;
};

class FakePartIterator final : public ComObject<IXpsPartIterator> {
public:
    // Holds its own list with its own references, so parts added to a page during a walk do not
    // change that walk.
    explicit FakePartIterator(std::vector<CComPtr<IUnknown>> parts) : m_parts(std::move(parts)) {}
    void Reset() override { m_at = 0; }
    // Valid only while IsDone answers FALSE, as the index is not checked. The name is the same for
    // each part and must be freed by the caller, who also gets a reference to the part.
    HRESULT Current(BSTR* uri, IUnknown** part) override
    {
        *uri = SysAllocString(u"/resource");
        *part = m_parts[m_at];
        (*part)->AddRef();
        return S_OK;
    }
    BOOL IsDone() override { return m_at >= m_parts.size() ? TRUE : FALSE; }
    void Next() override { ++m_at; }

private:
    std::vector<CComPtr<IUnknown>> m_parts;
    std::size_t m_at = 0;
};

// The three kinds of part that may carry a ticket, on one pattern.
template <class I>
class FakeTicketedPart : public ComObject<I, IPartBase> {
public:
    // The part starts without a ticket.
    explicit FakeTicketedPart(std::u16string partUri) : uri(std::move(partUri)) {}
    HRESULT GetUri(BSTR* out) override
    {
        *out = SysAllocStringLen(uri.data(), static_cast<UINT>(uri.size()));
        return S_OK;
    }
    HRESULT GetStream(IPrintReadStream** stream) override
    {
        *stream = nullptr;
        return E_NOTIMPL;
    }
    // A missing ticket is an error with a null output, not S_OK: 1168 is 0x490, so the result is
    // 0x80070490. A ticket that is present is returned with a reference for the caller.
    HRESULT GetPrintTicket(IPartPrintTicket** out) const override
    {
        if (ticket == nullptr) {
            *out = nullptr;
            return HRESULT_FROM_WIN32(1168);  // ERROR_NOT_FOUND
        }
        *out = ticket;
        (*out)->AddRef();
        return S_OK;
    }
    HRESULT SetPrintTicket(IPartPrintTicket* value) override
    {
        // The assignment takes a reference of its own and releases the earlier ticket; null
        // removes it.
        ticket = value;
        return S_OK;
    }

    std::u16string uri;
    CComPtr<IPartPrintTicket> ticket;
};

using FakeSequence = FakeTicketedPart<IFixedDocumentSequence>;
using FakeDocument = FakeTicketedPart<IFixedDocument>;

// One list serves both directions: parts set on the page are the ones its iterator hands out, so a
// test can fill it directly or inspect it after a copy.
class FakePage final : public FakeTicketedPart<IFixedPage> {
public:
    explicit FakePage(std::u16string partUri) : FakeTicketedPart<IFixedPage>(std::move(partUri)) {}
    HRESULT SetPagePart(IUnknown* part) override
    {
        // A refused part is not stored, so pageParts shows what was accepted before the failure.
        if (failSetPagePart) {
            return E_FAIL;
        }
        pageParts.emplace_back(part);
        return S_OK;
    }
    HRESULT GetXpsPartIterator(IXpsPartIterator** iterator) const override
    {
        *iterator = new FakePartIterator(pageParts);
        return S_OK;
    }

    std::vector<CComPtr<IUnknown>> pageParts;
    bool failSetPagePart = false;
};

// Has no behaviour of its own; tests need only its type and identity.
class FakeXpsDocument final : public ComObject<IXpsDocument> {
};

// Any other part (a resource the reader hands on).
class FakeOtherPart final : public ComObject<IUnknown> {
};

// Hands out the parts in list order, each entry once, since there is no way back to the start.
class FakeXpsProvider final : public ComObject<IXpsDocumentProvider> {
public:
    HRESULT GetXpsPart(IUnknown** part) override
    {
        // The end of the list is not an error: it is S_OK with a null part, and stays so on
        // further calls.
        if (m_at >= parts.size()) {
            *part = nullptr;
            return S_OK;
        }
        *part = parts[m_at++];
        (*part)->AddRef();
        return S_OK;
    }

    std::vector<CComPtr<IUnknown>> parts;

private:
    std::size_t m_at = 0;
};

// Accepts everything it is sent. The log gives the order of the calls, and sent gives the parts
// themselves.
class FakeXpsConsumer final : public ComObject<IXpsDocumentConsumer> {
public:
    explicit FakeXpsConsumer(CallLog* log) : m_log(log) {}
    HRESULT SendXpsUnknown(IUnknown* part) override { return Record("SendXpsUnknown", part); }
    HRESULT SendXpsDocument(IXpsDocument* document) override { return Record("SendXpsDocument", document); }
    HRESULT SendFixedDocumentSequence(IFixedDocumentSequence* sequence) override
    {
        return Record("SendFixedDocumentSequence", sequence);
    }
    HRESULT SendFixedDocument(IFixedDocument* document) override { return Record("SendFixedDocument", document); }
    HRESULT SendFixedPage(IFixedPage* page) override { return Record("SendFixedPage", page); }
    HRESULT CloseSender() override
    {
        m_log->push_back("CloseSender");
        return S_OK;
    }
    // The id decides the kind of part: a ticket for IPartPrintTicket, a resource for any other.
    // What the caller writes lands in the returned stream; the content of the new ticket part
    // stays empty.
    HRESULT GetNewEmptyPart(const WCHAR* uri, REFIID iid, IUnknown** part, IPrintWriteStream** stream) override
    {
        ++newParts;
        newPartUris.emplace_back(uri);
        if (iid == IPartPrintTicket::kIid) {
            *part = static_cast<IPartPrintTicket*>(new FakePrintTicketPart(uri, ""));
        } else {
            *part = static_cast<IPartBase*>(new FakeResourcePart(uri));
        }
        auto* written = new FakeWriteStream(m_log);  // the caller's reference
        *stream = written;
        // A second reference, so the bytes can be read after the filter has released its stream.
        // Each new part replaces the stream kept here.
        lastStream = written;
        return S_OK;
    }

    // Holding references keeps the parts alive after the filter has let go of them.
    std::vector<CComPtr<IUnknown>> sent;
    int newParts = 0;
    std::vector<std::u16string> newPartUris;
    CComPtr<FakeWriteStream> lastStream;

private:
    // Log entry and part are added together, so the send entries in the log match sent in order;
    // Close and CloseSender have no part.
    HRESULT Record(const char* name, IUnknown* part)
    {
        m_log->push_back(name);
        sent.emplace_back(part);
        return S_OK;
    }
    CallLog* m_log;
};

class FakeManagerControl final : public ComObject<IPrintPipelineManagerControl> {
public:
    explicit FakeManagerControl(CallLog* log) : m_log(log) {}
    HRESULT RequestShutdown(HRESULT reason, IImgErrorInfo*) override
    {
        // The text needs 16 characters, 8 digits and a terminator, 25 in all. E_FAIL is logged as
        // RequestShutdown:80004005.
        char text[32];
        std::snprintf(text, sizeof text, "RequestShutdown:%08X", static_cast<unsigned>(reason));
        m_log->push_back(text);
        return S_OK;
    }
    HRESULT FilterFinished() override
    {
        m_log->push_back("FilterFinished");
        return S_OK;
    }

private:
    CallLog* m_log;
};

// Hands out whatever objects the test has put in reader and writer, of any interface, so a wrong
// kind of stage can be played too.
class FakeCommunicator final : public ComObject<IInterFilterCommunicator> {
public:
    HRESULT RequestReader(void** out) override { return Hand(reader, out); }
    HRESULT RequestWriter(void** out) override { return Hand(writer, out); }

    CComPtr<IUnknown> reader;
    CComPtr<IUnknown> writer;

private:
    static HRESULT Hand(IUnknown* object, void** out)
    {
        *out = object;
        // An object that was not set plays a communicator that refuses: null and E_FAIL.
        if (object == nullptr) {
            return E_FAIL;
        }
        // The caller receives a reference of its own and the communicator keeps its one, so a
        // stage can be requested again.
        object->AddRef();
        return S_OK;
    }
};

// Values are stored as deep copies made by VariantCopy, so the bag does not depend on the caller's
// variant.
class FakePropertyBag final : public ComObject<IPrintPipelinePropertyBag> {
public:
    ~FakePropertyBag() override
    {
        // The map does not clean up a VARIANT, so strings and object references are released here.
        for (auto& entry : m_values) {
            VariantClear(&entry.second);
        }
    }
    HRESULT AddProperty(const WCHAR* name, const VARIANT* value) override
    {
        // A new name gets a zeroed slot, which is VT_EMPTY, so VariantCopy can clear it like any
        // earlier value; adding a name again replaces its value.
        VARIANT& slot = m_values[name];
        return VariantCopy(&slot, value);
    }
    // The output is initialised without being cleared, so the caller must pass a variant that owns
    // nothing. An unknown name leaves it empty and fails.
    HRESULT GetProperty(const WCHAR* name, VARIANT* value) override
    {
        const auto found = m_values.find(name);
        if (found == m_values.end()) {
            VariantInit(value);
            return E_INVALIDARG;
        }
        VariantInit(value);
        return VariantCopy(value, &found->second);
    }
    BOOL DeleteProperty(const WCHAR* name) override { return m_values.erase(name) > 0 ? TRUE : FALSE; }

    void SetPointer(const WCHAR* name, void* pointer)
    {
        VARIANT value;
        VariantInit(&value);
        // Only the address is stored, so the object behind it must outlive its use through the
        // bag.
        value.vt = VT_BYREF;
        value.byref = pointer;
        AddProperty(name, &value);
    }
    void SetNumber(const WCHAR* name, ULONG number)
    {
        VARIANT value;
        VariantInit(&value);
        value.vt = VT_UI4;
        value.ulVal = number;
        AddProperty(name, &value);
    }
    void SetText(const WCHAR* name, const WCHAR* text)
    {
        VARIANT value;
        VariantInit(&value);
        value.vt = VT_BSTR;
        value.bstrVal = SysAllocString(text);
        AddProperty(name, &value);
        // VariantCopy duplicated the string, so the local one has to be freed.
        VariantClear(&value);
    }
    void SetObject(const WCHAR* name, IUnknown* object)
    {
        VARIANT value;
        VariantInit(&value);
        value.vt = VT_UNKNOWN;
        // The pointer is borrowed from the caller and the copy in the bag adds its own reference,
        // so the local variant must not be cleared.
        value.punkVal = object;
        AddProperty(name, &value);
    }

private:
    std::map<std::u16string, VARIANT> m_values;
};

}  // namespace fakepipeline
