// Reference counting, interface lookup and the GDI+ holder.
#include <gtest/gtest.h>

#include "filterpipeline/filterutilities/cunknown.h"
#include "filterpipeline/filterutilities/gdiplusholder.h"
#include "win/objidl.h"

namespace cunknown_test {

// A minimal interface with an id of its own, so that lookups can be told apart from those for
// IUnknown.
struct IProbe : public IUnknown {
    static constexpr IID kIid = {0x5a1e0001, 0x0001, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 1}};
    virtual int Answer() = 0;

protected:
    // Not public, so an object cannot be deleted through the interface; its life ends through
    // Release.
    ~IProbe() = default;
};

// Reports its destruction through a counter owned by the test, which can still be read when the
// object is gone.
class ProbeObject : public CUnknown<IProbe> {
public:
    explicit ProbeObject(int* deletions) : CUnknown<IProbe>(IProbe::kIid), m_deletions(deletions) {}
    ProbeObject(REFCLSID clsid, int* deletions) : CUnknown<IProbe>(clsid, IProbe::kIid), m_deletions(deletions) {}
    ~ProbeObject() override { ++*m_deletions; }
    int Answer() override { return 7; }

private:
    int* m_deletions;
};

constexpr CLSID kClassId = {0x5a1e00ff, 0x0002, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 2}};

// Follows the count through the whole life of one object: each successful lookup adds a reference
// that a Release has to balance.
TEST(CUnknownTest, QueryInterfaceAnswersUnknownAndItsOwnInterfaceOnly)
{
    int deletions = 0;
    auto* probe = new ProbeObject(&deletions);
    void* out = nullptr;
    EXPECT_EQ(probe->QueryInterface(IID_IUnknown, &out), S_OK);
    EXPECT_EQ(out, static_cast<IProbe*>(probe));
    EXPECT_EQ(probe->QueryInterface(IProbe::kIid, &out), S_OK);
    EXPECT_EQ(probe->AddRef(), 4u);  // 1 + the two lookups

    // Set to a non-null value first, to show that a failed lookup clears the output.
    out = probe;
    EXPECT_EQ(probe->QueryInterface(IStream::kIid, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    // An id that differs only in its last byte is another interface.
    IID nearly = IProbe::kIid;
    nearly.Data4[7] ^= 1;
    EXPECT_EQ(probe->QueryInterface(nearly, &out), E_NOINTERFACE);
    EXPECT_EQ(probe->QueryInterface(IProbe::kIid, nullptr), E_POINTER);

    // Counting down from 4 to 3 also proves that the failed lookups took no reference.
    EXPECT_EQ(probe->Release(), 3u);
    EXPECT_EQ(probe->Release(), 2u);
    EXPECT_EQ(probe->Release(), 1u);
    EXPECT_EQ(deletions, 0);
    EXPECT_EQ(probe->Release(), 0u);
    EXPECT_EQ(deletions, 1);
}

// The constructor without a class id leaves it all zero; the other one stores the id it is given.
TEST(CUnknownTest, IdsFromTheConstructorsAndSetters)
{
    int deletions = 0;
    auto* plain = new ProbeObject(&deletions);
    EXPECT_EQ(plain->GetIID(), IProbe::kIid);
    EXPECT_EQ(plain->GetCLSID(), CLSID{});
    auto* withClass = new ProbeObject(kClassId, &deletions);
    EXPECT_EQ(withClass->GetCLSID(), kClassId);
    EXPECT_EQ(withClass->GetIID(), IProbe::kIid);

    plain->SetCLSID(kClassId);
    CLSID clsid{};
    plain->GetCLSID(clsid);
    EXPECT_EQ(clsid, kClassId);
    // After SetIID the object answers the new id and no longer the old one.
    plain->SetIID(IStream::kIid);
    // Only the id comparison is tested here. The object does not implement IStream, so the pointer
    // must not be used as one.
    void* out = nullptr;
    EXPECT_EQ(plain->QueryInterface(IStream::kIid, &out), S_OK);
    // Gives back the reference of the lookup just made, so that the last Release below destroys
    // the object.
    plain->Release();
    EXPECT_EQ(plain->QueryInterface(IProbe::kIid, &out), E_NOINTERFACE);

    plain->Release();
    withClass->Release();
    // Both objects share one counter, hence 2.
    EXPECT_EQ(deletions, 2);
}

// Compares with the count at the start, so tokens held elsewhere in the process do not matter.
TEST(GdiPlusTest, StartsAndShutsItsTokenDownOnce)
{
    const std::int32_t before = Gdiplus::GdiplusOpenTokenCount();
    {
        GDIPlus holder;
        EXPECT_EQ(holder.GetGDIPlusStartStatus(), Gdiplus::Ok);
        EXPECT_EQ(Gdiplus::GdiplusOpenTokenCount(), before + 1);
        // Checked while compiling: a copy would shut the same token down a second time.
        static_assert(!std::is_copy_constructible_v<GDIPlus>, "one token, one owner");
        static_assert(!std::is_copy_assignable_v<GDIPlus>, "one token, one owner");
    }
    EXPECT_EQ(Gdiplus::GdiplusOpenTokenCount(), before);
}

// A failed start opens no token, so the count must stay the same inside the scope and after the
// holder's destructor.
TEST(GdiPlusTest, AFailedStartUpReportsItsStatus)
{
    const std::int32_t before = Gdiplus::GdiplusOpenTokenCount();
    Gdiplus::GdiplusFailNextStartup(Gdiplus::OutOfMemory);
    {
        GDIPlus holder;
        EXPECT_EQ(holder.GetGDIPlusStartStatus(), Gdiplus::OutOfMemory);
        EXPECT_EQ(Gdiplus::GdiplusOpenTokenCount(), before);
    }
    EXPECT_EQ(Gdiplus::GdiplusOpenTokenCount(), before);
    // The forced failure applies to one start only; the next holder starts normally.
    GDIPlus next;
    EXPECT_EQ(next.GetGDIPlusStartStatus(), Gdiplus::Ok);
}

}  // namespace cunknown_test
