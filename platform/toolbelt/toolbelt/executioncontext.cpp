/*
 * Describes operations in progress and tracks them per thread. An ExecutionContextLifetime pushes
 * the address of its context when made and pops it when destroyed, so the stack owns nothing and
 * the context must outlive the lifetime object. The text getters fill mutable members without a
 * lock, so even const calls on one context must not overlap between threads.
 */
#include "toolbelt/executioncontext.h"

#include "toolbelt/utilitiesdllperthreadstorage.h"

// A null method is stored as "", because a null m_pMethod means that m_method already holds the
// text.
BasicExecutionContext::BasicExecutionContext(std::uint32_t code, const char* sourceFile, const char* method, int line,
                                             bool flag, const CXString& message)
    : m_code(code),
      m_pSourceFile(sourceFile),
      m_pMethod(method != nullptr ? method : ""),
      m_line(line),
      m_flag(flag),
      m_message(message)
{
}

BasicExecutionContext::BasicExecutionContext(std::uint32_t code, const char* sourceFile, const CXString& method,
                                             int line, bool flag, const CXString& message)
    : m_code(code),
      m_pSourceFile(sourceFile),
      m_pMethod(nullptr),
      m_method(method),
      m_line(line),
      m_flag(flag),
      m_message(message)
{
}

BasicExecutionContext::BasicExecutionContext(std::uint32_t code, const char* sourceFile, const CXString& method,
                                             int line, const CXString& message)
    : BasicExecutionContext(code, sourceFile, method, line, false, message)
{
}

const CXString& BasicExecutionContext::GetSourceFile() const
{
    // The flag, not an empty m_sourceFile, tells that the conversion is done, since a null or
    // empty file name also gives empty text.
    if (!m_bSourceFileMade) {
        m_sourceFile = CXString(m_pSourceFile != nullptr ? m_pSourceFile : "");
        m_bSourceFileMade = true;
    }
    return m_sourceFile;
}

const CXString& BasicExecutionContext::GetMethod() const
{
    if (m_pMethod != nullptr) {
        m_method = CXString(m_pMethod);
        // Cleared only after the assignment, so that a conversion that throws leaves the pointer
        // for the next call.
        m_pMethod = nullptr;
    }
    return m_method;
}

CXString BasicExecutionContext::GetDescription() const
{
    CXString text =
        TavikUtilities::formatString("[%u] %s (%s, line %d)", m_code, GetMethod(), GetSourceFile(), m_line);
    if (!m_message.IsEmpty()) {
        text += CXString(": ") + m_message;
    }
    return text;
}

void ExecutionContextStack::Pop(const BasicExecutionContext* context)
{
    // Lifetimes nest, so the context is normally the last one; search anyway
    // so that an out-of-order end never removes the wrong entry.
    for (auto it = m_contexts.rbegin(); it != m_contexts.rend(); ++it) {
        if (*it == context) {
            // A reverse iterator's base() is one past its element, so the next one's base() is the
            // element itself. The erase invalidates the iterators, hence the return at once.
            m_contexts.erase(std::next(it).base());
            return;
        }
    }
}

std::vector<CXString> ExecutionContextStack::GetDescriptions() const
{
    std::vector<CXString> out;
    out.reserve(m_contexts.size());
    for (const BasicExecutionContext* c : m_contexts) {
        out.push_back(c->GetDescription());
    }
    return out;
}

ExecutionContextLifetime::ExecutionContextLifetime(const BasicExecutionContext& context)
    : m_context(&context), m_pStack(&UtilitiesDllPerThreadStorage::GetExecutionContextStack())
{
    m_pStack->Push(m_context);
}

ExecutionContextLifetime::~ExecutionContextLifetime()
{
    m_pStack->Pop(m_context);
}
