// The driver's image-rotation features in every data model the workflow
// builds, kept in line with the job's page rotation: which paper sizes are
// rotated ("tkdv-sizes-to-rotate": every media size, then "sef-paper-only"
// and "all-paper-sizes"), for which orientations ("tkdv-orientation"), and
// whether intelligent and subsequent rotation apply. Choosing the
// 180-degree page rotation rotates every size in both orientations; leaving
// it turns intelligent and subsequent rotation off.
//
// The page rotation is followed both when settings are imported and when it
// is set in the current settings (the user's choice).
#pragma once

#include <cstdint>

#include "toolbelt/datasource.h"
#include "toolbelt/iobserver.h"

class DataModelObserverInterfaces;
class FeatureServices;
class ProductData;
class SourceDataIntegratorInterfaces;

class RotateImage180Handler : public IObserver, public DataSource {
public:
    // The workflow's product data, which outlive the object.
    explicit RotateImage180Handler(const ProductData& productData);
    ~RotateImage180Handler() override;
    RotateImage180Handler(const RotateImage180Handler&) = delete;
    RotateImage180Handler& operator=(const RotateImage180Handler&) = delete;

    // ---- Observer ----
    void ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber) override;

    // ---- Data source ----
    void RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override;
    void UpdateCurrentSettings(FeatureServices& services) override;
    using DataSource::Dump;
    using IObserver::Dump;

private:
    // The sizes to rotate: every media size, then the two choices of their own.
    void UpdateSizesToRotate();
    void FollowPageRotation();

    const ProductData& m_productData;
    FeatureServices* m_pFeatureServices = nullptr;
    SourceDataIntegratorInterfaces* m_pIntegrator = nullptr;
};
