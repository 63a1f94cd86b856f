// A document model populated with the given sources only (or with the
// model's own sources as well), for the targets whose sources need a model
// that offers what a product offers.
#pragma once

#include <memory>
#include <vector>

#include "datamodel/datamodeldll/datamodelmanager.h"
#include "devicelikemodel.h"
#include "toolbelt/datasource.h"

namespace fuzzsupport {

inline std::unique_ptr<DataModelManager> ProductModel(std::vector<DataSource*> sources, bool withOwnSources = false)
{
    auto model = std::make_unique<DataModelManager>(DataModelIds::DM_MODE_DOCUMENT, CXString(),
                                                    devicelikemodel::NoProductStrings(), nullptr, false, false);
    model->PopulateFromSourceData(sources, withOwnSources);
    return model;
}

}  // namespace fuzzsupport
