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

// The model may be owned by something else (a settings object that built
// it): Holder is what is built, and the model is taken from it.
template <typename Holder>
class ReusedModelOf {
public:
    using Build = std::unique_ptr<Holder> (*)();
    using ModelOf = DataModelManager& (*)(Holder&);

    // sameBytes: every build exports the same state document, byte for byte
    // (a build that does not is a fault).
    ReusedModelOf(Build build, ModelOf model, bool sameBytes)
        : m_build(build), m_modelOf(model), m_sameBytes(sameBytes)
    {
        Rebuild();
    }

    // Runs read(holder), then brings the model back to its built state.
    template <typename Read>
    void ReadAndUndo(Read&& read)
    {
        {
            const std::unique_ptr<TransactionRef> transaction = Model().GetFeatureServices().GetOpenTransactionRef();
            read(*m_holder);
            transaction->Close(false);
        }
        if (State() == m_built) {
            return;
        }
        BuildAgain();
    }

    // A fresh build in place of the one in use, for what the holder keeps
    // beside the model (and the undo does not reach).
    void BuildAgain()
    {
        const ByteBuffer built = m_built;
        Rebuild();
        if (m_sameBytes && !(m_built == built)) {
            std::abort();
        }
    }

private:
    static constexpr DataModelIds::FeaturesParticipatingInFormatEnum kFeatures = DataModelIds::FPE_ALL_FEATURES;
    static constexpr DataModelIds::IncludeOrExcludeContextsEnum kContexts = DataModelIds::IOECONTEXT_INCLUSIVE;
    static constexpr DataModelIds::IncludeOrExcludeFeaturesEnum kInclusion = DataModelIds::IOEFE_INCLUSIVE;

    DataModelManager& Model() const { return m_modelOf(*m_holder); }

    void Rebuild()
    {
        m_holder.reset();
        m_holder = m_build();
        Model().GetFeatureServices().RecordTransactions();
        m_built = State();
    }

    ByteBuffer State() const
    {
        ByteBuffer state;
        Model().ExportDataModelState(state, kFeatures, kContexts, kInclusion);
        return state;
    }

    Build m_build;
    ModelOf m_modelOf;
    bool m_sameBytes;
    std::unique_ptr<Holder> m_holder;
    ByteBuffer m_built;
};

// A model the targets build themselves.
class ReusedModel : public ReusedModelOf<DataModelManager> {
public:
    // Building is deterministic: the same model every time.
    explicit ReusedModel(Build build)
        : ReusedModelOf(build, [](DataModelManager& model) -> DataModelManager& { return model; }, true)
    {
    }
};

}  // namespace fuzzsupport
