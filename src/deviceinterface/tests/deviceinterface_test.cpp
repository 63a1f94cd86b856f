// The device interface: construction for a detected device and without one,
// the job-control interface the job monitor calls, its events, and its
// shutdown stopping every source's threads.
#include <gtest/gtest.h>

#include "bidisourcetesting.h"
#include "deviceinterface/deviceinterface.h"

namespace deviceinterface_test {

using namespace bidisourcetesting;

TEST(DeviceInterface, WithoutAnAddressNothingIsDetectedAndTheJobControlAnswersInvalid)
{
    TestPrinter printer;
    DeviceInterface device("Tavik Test Printer", CXString(), printer.Handle(),
                           DeviceInterface::BIDI_FLAG_PERIODIC_REFRESH, 3, &printer.Product(), nullptr, "public",
                           "private", false);
    EXPECT_FALSE(device.IsValid());
    EXPECT_EQ(device.DeleteActivePrintJob(1), -1);
    EXPECT_FALSE(device.DoesPrinterTrackJobs());
    EXPECT_EQ(device.SetRefreshInterval(5000, 5000), 3000);
    EXPECT_EQ(device.SetRefreshInterval(7000, 7000), 5000);
}

}  // namespace deviceinterface_test
