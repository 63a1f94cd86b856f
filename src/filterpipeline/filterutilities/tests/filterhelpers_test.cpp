// The small helpers filters build on: UTF-8 output, entity escaping, the
// per-job resource cache and the page resource copier.
#include <gtest/gtest.h>

#include "fakepipeline.h"
#include "filterpipeline/filterutilities/fileresourcecache.h"
#include "filterpipeline/filterutilities/resourcecopier.h"
#include "filterpipeline/filterutilities/saxhandler.h"
#include "filterpipeline/filterutilities/widetoutf8.h"
#include "toolbelt/tavikcomexception.h"
#include "win/combstr.h"

namespace filterhelpers_test {

using namespace fakepipeline;

TEST(WideToUtf8Test, ConvertsByStoredLength)
{
    struct Case {
        std::u16string text;
        std::string utf8;
    };
    const Case cases[] = {
        {u"\u00e9", "\xC3\xA9"},
        {u"A\u20ACb", "A\xE2\x82\xAC" "b"},
        {std::u16string(u"a\0b", 3), std::string("a\0b", 3)},  // the stored length, nulls included
        {u"\U0001F600", "\xF0\x9F\x98\x80"},
    };
    for (const Case& c : cases) {
        const CXString source(c.text);
        CWideToUTF8 converter(&source);
        const std::uint8_t* data = nullptr;
        std::uint32_t size = 0;
        ASSERT_EQ(converter.GetBuffer(&data, &size), S_OK);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(data), size), c.utf8);
        CComPtr<FakeWriteStream> stream(new FakeWriteStream);
        stream->Release();
        EXPECT_EQ(CWideToUTF8::WriteToPrintStream(&source, stream), S_OK);
        EXPECT_EQ(stream->bytes, c.utf8);
    }
}

TEST(WideToUtf8Test, EmptyAndNullAreRefused)
{
    const CXString empty;
    CWideToUTF8 converter(&empty);
    const std::uint8_t* data = nullptr;
    std::uint32_t size = 0;
    EXPECT_EQ(converter.GetBuffer(&data, &size), E_FAIL);
    EXPECT_EQ(converter.GetBuffer(nullptr, &size), E_POINTER);
    CComPtr<FakeWriteStream> stream(new FakeWriteStream);
    stream->Release();
    EXPECT_EQ(converter.WriteToPrintStream(stream), E_FAIL);
    EXPECT_EQ(stream->writes, 0);
    EXPECT_EQ(converter.WriteToPrintStream(nullptr), E_POINTER);
    EXPECT_EQ(CWideToUTF8::WriteToPrintStream(nullptr, stream), E_POINTER);
    try {
        CWideToUTF8 none(nullptr);
        ADD_FAILURE() << "a null source must throw";
    } catch (const TavikComException& e) {
        EXPECT_EQ(e.GetHresult(), E_POINTER);
    }
    static_assert(!std::is_copy_constructible_v<CWideToUTF8>, "one buffer, one owner");
    static_assert(!std::is_copy_assignable_v<CWideToUTF8>, "one buffer, one owner");
}

// Shows the handler's protected text utilities.
class OpenSaxHandler : public CSaxHandler {
public:
    using CSaxHandler::EscapeEntity;
    using CSaxHandler::WriteToPrintStream;
};

class FakeSequentialStream final : public ComObject<ISequentialStream> {
public:
    HRESULT Read(void*, ULONG, ULONG*) override { return E_NOTIMPL; }
    HRESULT Write(const void* bytes, ULONG count, ULONG* written) override
    {
        text.append(static_cast<const char*>(bytes), count);
        *written = count;
        return S_OK;
    }
    std::string text;
};

TEST(SaxHandlerTest, EscapeEntityReplacesEachCharacterOnce)
{
    struct Case {
        const char16_t* in;
        const char16_t* out;
    };
    const Case cases[] = {
        {u"a&b", u"a&amp;b"},
        {u"<&>\"'", u"&lt;&amp;&gt;&quot;&apos;"},
        {u"&amp;", u"&amp;amp;"},
        {u"plain", u"plain"},
    };
    CComPtr<OpenSaxHandler> handler(new OpenSaxHandler);
    handler->Release();
    for (const Case& c : cases) {
        BSTR text = SysAllocString(c.in);
        const BSTR before = text;
        ASSERT_EQ(handler->EscapeEntity(&text), S_OK);
        EXPECT_EQ(std::u16string(text, SysStringLen(text)), c.out);
        EXPECT_NE(text, before);  // always a new string
        SysFreeString(text);
    }
    BSTR empty = nullptr;
    EXPECT_EQ(handler->EscapeEntity(&empty), S_OK);
    EXPECT_EQ(empty, nullptr);
    EXPECT_EQ(handler->EscapeEntity(nullptr), E_POINTER);

    BSTR text = SysAllocString(u"x<y");
    BstrAllocationFaults::FailAfter(0);
    EXPECT_EQ(handler->EscapeEntity(&text), E_OUTOFMEMORY);
    BstrAllocationFaults::Reset();
    EXPECT_EQ(text, nullptr);
}

TEST(SaxHandlerTest, CallbacksSucceedAndTextGoesOutAsUtf8)
{
    CComPtr<OpenSaxHandler> handler(new OpenSaxHandler);
    handler->Release();
    EXPECT_EQ(handler->startDocument(), S_OK);
    EXPECT_EQ(handler->characters(u"x", 1), S_OK);
    EXPECT_EQ(handler->endDocument(), S_OK);
    void* out = nullptr;
    EXPECT_EQ(handler->QueryInterface(ISAXContentHandler::kIid, &out), S_OK);
    handler->Release();

    const CXString text(u"\u00e9t\u00e9");
    CComPtr<FakeWriteStream> print(new FakeWriteStream);
    print->Release();
    EXPECT_EQ(handler->WriteToPrintStream(&text, static_cast<IPrintWriteStream*>(print)), S_OK);
    EXPECT_EQ(print->bytes, "\xC3\xA9t\xC3\xA9");
    CComPtr<FakeSequentialStream> sequential(new FakeSequentialStream);
    sequential->Release();
    EXPECT_EQ(handler->WriteToPrintStream(&text, static_cast<ISequentialStream*>(sequential)), S_OK);
    EXPECT_EQ(sequential->text, "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(handler->WriteToPrintStream(nullptr, static_cast<ISequentialStream*>(sequential)), E_POINTER);
    EXPECT_EQ(handler->WriteToPrintStream(&text, static_cast<IPrintWriteStream*>(nullptr)), E_POINTER);
}

class FontWriter final : public IResWriter {
public:
    FontWriter(const char16_t* key, const char16_t* uri) : m_key(key), m_uri(uri) {}
    HRESULT WritePart(IPartBase*, IPrintWriteStream* stream) override
    {
        ++writes;
        ULONG written = 0;
        return failWrite ? E_FAIL : stream->WriteBytes("font", 4, &written);
    }
    HRESULT GetCacheKey(BSTR* key) override
    {
        *key = SysAllocString(m_key);
        return S_OK;
    }
    HRESULT GetPartUri(BSTR* uri) override
    {
        *uri = SysAllocString(m_uri);
        return S_OK;
    }
    IID GetPartKindId() override { return IPartBase::kIid; }

    int writes = 0;
    bool failWrite = false;

private:
    const char16_t* m_key;
    const char16_t* m_uri;
};

class OpenResourceCache : public CFileResourceCache {
public:
    using CFileResourceCache::Cached;
};

TEST(FileResourceCacheTest, WritesEachKeyOnceAndPointsLaterPagesAtIt)
{
    CallLog log;
    CComPtr<FakeXpsConsumer> consumer(new FakeXpsConsumer(&log));
    consumer->Release();
    CComPtr<FakePage> first(new FakePage(u"/p1"));
    first->Release();
    CComPtr<FakePage> second(new FakePage(u"/p2"));
    second->Release();
    OpenResourceCache cache;
    FontWriter font(u"Arial", u"/Resources/Arial.ttf");

    EXPECT_EQ(cache.WriteResource(consumer, first, &font), S_OK);
    EXPECT_EQ(cache.WriteResource(consumer, second, &font), S_OK);
    EXPECT_EQ(consumer->newParts, 1);
    EXPECT_EQ(font.writes, 1);
    EXPECT_EQ(consumer->lastStream->bytes, "font");
    EXPECT_EQ(consumer->lastStream->closes, 1);
    ASSERT_EQ(first->pageParts.size(), 1u);
    ASSERT_EQ(second->pageParts.size(), 1u);
    EXPECT_EQ(first->pageParts[0], second->pageParts[0]);

    CComBSTR key(u"Arial");
    BSTR uri = nullptr;
    EXPECT_EQ(cache.GetURI(key, &uri), S_OK);
    EXPECT_EQ(std::u16string(uri), u"/Resources/Arial.ttf");
    SysFreeString(uri);
    EXPECT_EQ(cache.WriteResource(nullptr, first, &font), E_POINTER);
}

TEST(FileResourceCacheTest, GetUriOfAnUnknownKeyFailsAndCachesIt)
{
    OpenResourceCache cache;
    CComBSTR key(u"never");
    EXPECT_EQ(cache.Cached(key), 0);
    BSTR uri = SysAllocString(u"stale");
    BSTR held = uri;
    EXPECT_EQ(cache.GetURI(key, &uri), E_FAIL);
    EXPECT_EQ(uri, nullptr);
    SysFreeString(held);
    EXPECT_NE(cache.Cached(key), 0);
    CComBSTR empty(u"");
    EXPECT_EQ(cache.GetURI(empty, &uri), E_INVALIDARG);
    EXPECT_EQ(cache.GetURI(key, nullptr), E_POINTER);
}

TEST(FileResourceCacheTest, AFailedWriteIsNotCached)
{
    CallLog log;
    CComPtr<FakeXpsConsumer> consumer(new FakeXpsConsumer(&log));
    consumer->Release();
    CComPtr<FakePage> page(new FakePage(u"/p1"));
    page->Release();
    OpenResourceCache cache;
    FontWriter font(u"K", u"/Resources/k.ttf");
    font.failWrite = true;
    EXPECT_EQ(cache.WriteResource(consumer, page, &font), E_FAIL);
    EXPECT_EQ(consumer->lastStream->closes, 1);  // closed whatever the outcome
    EXPECT_TRUE(page->pageParts.empty());
    font.failWrite = false;
    EXPECT_EQ(cache.WriteResource(consumer, page, &font), S_OK);
    EXPECT_EQ(consumer->newParts, 2);
}

TEST(ResourceCopierTest, CopiesEveryResourceAndStopsAtTheFirstFailure)
{
    CComPtr<FakePage> source(new FakePage(u"/p1"));
    source->Release();
    for (const char16_t* name : {u"/a", u"/b", u"/c"}) {
        CComPtr<FakeResourcePart> resource(new FakeResourcePart(name));
        resource->Release();
        source->SetPagePart(static_cast<IPartBase*>(resource));
    }
    CComPtr<FakePage> target(new FakePage(u"/p2"));
    target->Release();
    CResourceCopier copier;
    EXPECT_EQ(copier.CopyPageResources(source, target), S_OK);
    EXPECT_EQ(target->pageParts, source->pageParts);

    CComPtr<FakePage> refusing(new FakePage(u"/p3"));
    refusing->Release();
    refusing->failSetPagePart = true;
    EXPECT_EQ(copier.CopyPageResources(source, refusing), E_FAIL);
    EXPECT_EQ(copier.CopyPageResources(nullptr, target), E_POINTER);
}

}  // namespace filterhelpers_test
