// A populated model built once per process, for the targets that read each
// input into a model: populating one costs far more than reading an input
// into it. Each input meets the model as it was built, whatever the one
// before it changed: the model records its changes, each input is read
// inside a transaction that is then undone, and the model's state document
// (its capabilities, current settings, default layers and which layer is
// active) is compared with the one saved when it was built. Where they
// differ, the model is built again: the undo leaves what was written to a
// feature it does not record (status, state-only and code-driven ones), and
// importing the saved document does not take all of that away either.
// docs/fuzzing.md gives the targets' speed.
#pragma once

#include <cstdlib>
#include <memory>
#include <utility>

#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/transactions/transactionref.h"
#include "toolbelt/bytebuffer.h"

namespace fuzzsupport {

class ReusedModel {
public:
    using Build = std::unique_ptr<DataModelManager> (*)();

    explicit ReusedModel(Build build) : m_build(build) { Rebuild(); }

    // Runs read(model), then brings the model back to its built state.
    template <typename Read>
    void ReadAndUndo(Read&& read)
    {
        {
            const std::unique_ptr<TransactionRef> transaction = m_model->GetFeatureServices().GetOpenTransactionRef();
            read(*m_model);
            transaction->Close(false);
        }
        if (State() == m_built) {
            return;
        }
        const ByteBuffer built = m_built;
        Rebuild();
        // Building is deterministic: the same model every time.
        if (!(m_built == built)) {
            std::abort();
        }
    }

private:
    static constexpr DataModelIds::FeaturesParticipatingInFormatEnum kFeatures = DataModelIds::FPE_ALL_FEATURES;
    static constexpr DataModelIds::IncludeOrExcludeContextsEnum kContexts = DataModelIds::IOECONTEXT_INCLUSIVE;
    static constexpr DataModelIds::IncludeOrExcludeFeaturesEnum kInclusion = DataModelIds::IOEFE_INCLUSIVE;

    void Rebuild()
    {
        m_model.reset();
        m_model = m_build();
        m_model->GetFeatureServices().RecordTransactions();
        m_built = State();
    }

    ByteBuffer State() const
    {
        ByteBuffer state;
        m_model->ExportDataModelState(state, kFeatures, kContexts, kInclusion);
        return state;
    }

    Build m_build;
    std::unique_ptr<DataModelManager> m_model;
    ByteBuffer m_built;
};

}  // namespace fuzzsupport
