// Diagnostic execution contexts: long operations push a context for their
// duration, and exceptions carry a copy of the thread's stack of contexts.
#pragma once

#include <cstdint>
#include <vector>

#include "toolbelt/cxstring.h"

// The source file, and a method given as const char*, are kept as given and
// made wide text only when asked for: a context is opened far more often
// than it is described. Pass literals or constants that outlive it.
class BasicExecutionContext {
public:
    BasicExecutionContext(std::uint32_t code, const char* sourceFile, const char* method, int line,
                          bool flag = false, const CXString& message = CXString());
    BasicExecutionContext(std::uint32_t code, const char* sourceFile, const CXString& method, int line,
                          bool flag = false, const CXString& message = CXString());
    BasicExecutionContext(std::uint32_t code, const char* sourceFile, const CXString& method, int line,
                          const CXString& message);
    virtual ~BasicExecutionContext() = default;

    BasicExecutionContext(const BasicExecutionContext&) = default;
    BasicExecutionContext& operator=(const BasicExecutionContext&) = default;

    std::uint32_t GetCode() const { return m_code; }
    const CXString& GetSourceFile() const;
    const CXString& GetMethod() const;
    int GetLine() const { return m_line; }
    bool GetFlag() const { return m_flag; }
    const CXString& GetMessage() const { return m_message; }

    // One line describing the context, as traces and exceptions show it.
    virtual CXString GetDescription() const;

private:
    std::uint32_t m_code;
    const char* m_pSourceFile;
    // Null once m_method holds the method.
    mutable const char* m_pMethod;
    mutable CXString m_sourceFile;
    mutable bool m_bSourceFileMade = false;
    mutable CXString m_method;
    int m_line;
    bool m_flag;
    CXString m_message;
};

// The calling thread's stack of live contexts, innermost last.
class ExecutionContextStack {
public:
    void Push(const BasicExecutionContext* context) { m_contexts.push_back(context); }
    void Pop(const BasicExecutionContext* context);
    std::size_t GetDepth() const { return m_contexts.size(); }
    // Descriptions of the live contexts, outermost first.
    std::vector<CXString> GetDescriptions() const;

private:
    std::vector<const BasicExecutionContext*> m_contexts;
};

// Keeps a context on the thread's stack for its own lifetime.
class ExecutionContextLifetime {
public:
    explicit ExecutionContextLifetime(const BasicExecutionContext& context);
    ~ExecutionContextLifetime();
    ExecutionContextLifetime(const ExecutionContextLifetime&) = delete;
    ExecutionContextLifetime& operator=(const ExecutionContextLifetime&) = delete;

private:
    const BasicExecutionContext* m_context;
    // The thread's stack, looked up once: the lifetime begins and ends on
    // its own thread.
    ExecutionContextStack* m_pStack;
};
