// The frame of the job ticket: the gate, the output forms and encodings,
// the export's filter for fax jobs, the media-type syntax of two products,
// the device-capabilities reset and the renderer's teardown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "complugins/renbase/tests/renbasetesting.h"
#include "tavik/outsidetool.h"
#include "toolbelt/registrykey.h"

namespace renbase_test {

using namespace renbasetesting;

class RenBaseTest : public tavik::test::StateRootTest {};

const std::vector<Support> kBasicJob = {
    {{kCopies}, {}}, {{kSides}, {5420, 5421, 5422}}, {{kSheetCollate}, {}}, {{kJobName}, {}},
    {{kDocumentFormat}, {}}, {{kCreatorNameAttributes}, {}}, {{kCreatorVersionAttributes}, {}},
    {{kJobType}, {}}, {{kMediaCol, kMediaType}, {}},
};

TEST_F(RenBaseTest, TheGateRefusesWithoutAWrapperOrTheSwitch)
{
    HostRenBase bare;
    PrivateDevmode devmode({PrintTkif()});
    ByteBuffer ticket("kept", 4);
    XOemPdev pdev;
    EXPECT_FALSE(bare.GenerateTkif(nullptr, devmode.Devmode(), &pdev, &devmode.Private(), ticket, 0x200, 0, nullptr,
                                   nullptr, nullptr));
    EXPECT_EQ(Text(ticket), "kept");

    TicketJobFixture job(kBasicJob);
    for (PrivateDevmode* off : {new PrivateDevmode(), new PrivateDevmode({PrintTkif(false)})}) {
        ByteBuffer none("kept", 4);
        job.Services().GetIntegerFeature(SettingIdentifier(kCopies)).SetValue(4);
        EXPECT_FALSE(job.renderer.GenerateTkif(job.handle, off->Devmode(), &job.pdev, &off->Private(), none, 0x200, 0,
                                               &job.product, nullptr, nullptr));
        EXPECT_EQ(Text(none), "kept");
        std::int32_t copies = 0;
        job.Services().GetIntegerFeature(SettingIdentifier(kCopies)).GetValue(copies, {});
        EXPECT_EQ(copies, 4) << "no setting touched";
        delete off;
    }
}

TEST_F(RenBaseTest, ThePostScriptTicketIsWellFormedXmlOfTheJob)
{
    TicketJobFixture job(kBasicJob);
    job.Services().GetOptionFeature(SettingIdentifier(kSides)).SetValue(ValueId(V(5421)));
    job.Services().GetIntegerFeature(SettingIdentifier(kCopies)).SetValue(3);
    PrivateDevmode devmode({PrintTkif()}, {}, [](DEVMODEW& d) { d.dmCopies = 3; });
    const std::string ticket = Text(job.Generate(devmode));
    EXPECT_EQ(tavik::test::XmllintComplaints(ticket), "");
    EXPECT_NE(ticket.find("<copies syntax=\"integer\">3</copies>"), std::string::npos) << ticket;
    EXPECT_NE(ticket.find("two-sided-long-edge"), std::string::npos);
    EXPECT_NE(ticket.find("application/postscript"), std::string::npos);
    EXPECT_NE(ticket.find("windows-ps-driver"), std::string::npos);
}

}  // namespace renbase_test
