#include <gtest/gtest.h>

#include "qxmaterial/core/CAmbientConditions.h"

namespace {

class AmbientConditions : public ::testing::Test {
protected:
    void SetUp() override { CAmbientConditions::Destroy(); }
    void TearDown() override { CAmbientConditions::Destroy(); }
};

TEST_F(AmbientConditions, StartAtTheProjectDefaults) {
    const CAmbientConditions* ambient = CAmbientConditions::Instance();
    EXPECT_EQ(ambient->getTemperature(), 298.0);
    EXPECT_EQ(ambient->getPressure(), 110325.0);
    EXPECT_EQ(CAmbientConditions::Instance(), ambient);
}

TEST_F(AmbientConditions, StoreWhatTheHostSetsUntilDestroyed) {
    CAmbientConditions::Instance()->setAmbient(300, 100000);
    EXPECT_EQ(CAmbientConditions::Instance()->getTemperature(), 300);
    EXPECT_EQ(CAmbientConditions::Instance()->getPressure(), 100000);

    CAmbientConditions::Instance()->setAmbient(-1, 0);  // stored unchecked
    EXPECT_EQ(CAmbientConditions::Instance()->getTemperature(), -1);
    EXPECT_EQ(CAmbientConditions::Instance()->getPressure(), 0);

    CAmbientConditions::Destroy();
    EXPECT_EQ(CAmbientConditions::_instance, nullptr);
    EXPECT_EQ(CAmbientConditions::Instance()->getTemperature(), 298.0);
    EXPECT_EQ(CAmbientConditions::Instance()->getPressure(), 110325.0);
}

}  // namespace
