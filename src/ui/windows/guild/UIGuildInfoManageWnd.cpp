#include "ui/windows/guild/UIGuildInfoManageWnd.h"

UIGuildInfoManageWnd::UIGuildInfoManageWnd() = default;

UIGuildInfoManageWnd::~UIGuildInfoManageWnd() = default;

void UIGuildInfoManageWnd::OnCreate(int32_t /*w*/, int32_t /*h*/) { MakeTabStrip(); }
