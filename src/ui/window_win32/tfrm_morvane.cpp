#include "ui/window_win32/tfrm_morvane.h"

#include <algorithm>
#include <utility>

#include "ui/display_text.h"
#include "ui/window_font_names.h"
#include "ui/window_win32/resource_ids.h"
#include "ui/window_win32/wide_text.h"

namespace tesvindo {
namespace {

constexpr wchar_t kClassName[] = L"TfrmMorvane";
constexpr int kChkCloseId = 101;
constexpr UINT_PTR kTimerId = 1;

// Whether a font family named `face` is installed.
bool fontInstalled(const std::wstring& face) {
  LOGFONTW wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  // copy() writes no terminator; the zeroed structure supplies it, because at most LF_FACESIZE - 1
  // characters are filled.
  face.copy(wanted.lfFaceName, LF_FACESIZE - 1);
  bool found = false;
  const HDC dc = ::GetDC(nullptr);
  ::EnumFontFamiliesExW(
      dc, &wanted,
      [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) -> int {
        *reinterpret_cast<bool*>(found) = true;
        // Returning 0 ends the enumeration, as one match is enough.
        return 0;
      },
      reinterpret_cast<LPARAM>(&found), 0);
  ::ReleaseDC(nullptr, dc);
  return found;
}

// The window's font: its own face where installed, else the first stand-in found,
// else its own face again, which the font mapper then replaces by some Shift-JIS font.
HFONT createWindowFont(int dpi) {
  std::wstring face = wideText(kWindowFontFace);
  if (!fontInstalled(face)) {
    for (std::string_view standIn : kGothicStandIns) {
      if (fontInstalled(wideText(standIn))) {
        face = wideText(standIn);
        break;
      }
    }
  }
  return ::CreateFontW(-scaledToDpi(kFontSize, dpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                       SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, face.c_str());
}

HICON loadIcon(int size) {
  return static_cast<HICON>(::LoadImageW(::GetModuleHandleW(nullptr),
                                         MAKEINTRESOURCEW(TESVINDO_ICON_ID), IMAGE_ICON, size, size,
                                         LR_DEFAULTCOLOR));
}

bool registerClass(WNDPROC windowProc) {
  // Registered once per process: later windows get the first result, a failure included.
  static const bool registered = [windowProc] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = windowProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.hIcon = loadIcon(::GetSystemMetrics(SM_CXICON));
    wc.hIconSm = loadIcon(::GetSystemMetrics(SM_CXSMICON));
    wc.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    // A system colour is given as a class brush by its index plus one.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kClassName;
    return ::RegisterClassExW(&wc) != 0;
  }();
  return registered;
}

// The place of `r` (at 96 DPI, within a parent at `originX`, `originY`) in pixels at `dpi`.
RECT rectOf(const Rect& r, int originX, int originY, int dpi) {
  const Rect at = scaledToDpi(
      {originX + r.left, originY + r.top, std::max(r.width, 0), std::max(r.height, 0)}, dpi);
  return {at.left, at.top, at.left + at.width, at.top + at.height};
}

// The DPI the window `hwnd` is drawn at (the system's for none). With the manifest's
// per-monitor awareness that is its monitor's; Windows before 10 1607 lacks the call,
// and the screen's DPI serves.
int dpiOf(HWND hwnd) {
  const HMODULE user32 = ::GetModuleHandleW(L"user32.dll");
  // Through void(*)(), the one function type any other may be cast from.
  auto function = [user32](const char* name) {
    return reinterpret_cast<void (*)()>(::GetProcAddress(user32, name));
  };
  UINT dpi = 0;
  if (hwnd) {
    if (const auto forWindow = function("GetDpiForWindow")) {
      dpi = reinterpret_cast<UINT(WINAPI*)(HWND)>(forWindow)(hwnd);
    }
  } else if (const auto forSystem = function("GetDpiForSystem")) {
    dpi = reinterpret_cast<UINT(WINAPI*)()>(forSystem)();
  }
  if (dpi == 0) {
    const HDC screen = ::GetDC(nullptr);
    dpi = static_cast<UINT>(::GetDeviceCaps(screen, LOGPIXELSY));
    ::ReleaseDC(nullptr, screen);
  }
  return dpi > 0 ? static_cast<int>(dpi) : kBaseDpi;
}

}  // namespace

TfrmMorvane::TfrmMorvane(FormModel& form, Events events) : form_(form), events_(std::move(events)) {
  lamps_.fill(kLampDark);
  if (!registerClass(windowProc)) return;
  // Sized for the primary monitor's DPI; WM_DPICHANGED resizes it on another.
  dpi_ = dpiOf(nullptr);
  const int width = scaledToDpi(kFormWidth, dpi_), height = scaledToDpi(kFormHeight, dpi_);
  RECT work{0, 0, width, height};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const int left = work.left + (work.right - work.left - width) / 2;
  const int top = work.top + (work.bottom - work.top - height) / 2;
  ::CreateWindowExW(0, kClassName, L"Morvane", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, left, top,
                    width, height, nullptr, nullptr, ::GetModuleHandleW(nullptr), this);
}

TfrmMorvane::~TfrmMorvane() {
  // The window goes first: its controls use font_ and its painting uses picture_, so both must
  // outlive it.
  destroy();
  if (font_) ::DeleteObject(font_);
  if (picture_) ::DestroyIcon(picture_);
}

void TfrmMorvane::show() {
  ::ShowWindow(hwnd_, SW_SHOWNORMAL);
  ::UpdateWindow(hwnd_);
}

void TfrmMorvane::destroy() {
  if (!hwnd_) return;
  stopTimer();
  ::DestroyWindow(hwnd_);
}

LRESULT CALLBACK TfrmMorvane::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    // The first message: from here on the window's messages go to the object that
    // creates it.
    auto* creator =
        static_cast<TfrmMorvane*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    creator->hwnd_ = hwnd;
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creator));
  }
  auto* self = reinterpret_cast<TfrmMorvane*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  // WM_GETMINMAXINFO can arrive before WM_NCCREATE, when no object is tied to the window yet; such
  // messages get the default handling.
  if (!self) return ::DefWindowProcW(hwnd, message, wParam, lParam);
  return self->handle(message, wParam, lParam);
}

void TfrmMorvane::useDpi(int dpi) {
  dpi_ = dpi;
  if (font_) ::DeleteObject(font_);
  if (picture_) ::DestroyIcon(picture_);
  font_ = createWindowFont(dpi_);
  picture_ = loadIcon(scaledToDpi(kImage1.width, dpi_));
  for (HWND control : {mmState, chkClose}) {
    if (control) ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
  }
}

void TfrmMorvane::createControls() {
  const HINSTANCE instance = ::GetModuleHandleW(nullptr);
  mmState = ::CreateWindowExW(
      WS_EX_CLIENTEDGE, L"EDIT", L"",
      WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, 0, 0, 0, 0,
      hwnd_, nullptr, instance, nullptr);
  // No limit: the memo holds the whole batch's messages (the default is 32,767 characters).
  ::SendMessageW(mmState, EM_SETLIMITTEXT, 0, 0);
  chkClose = ::CreateWindowExW(0, L"BUTTON", L"chkClose",
                               WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 0, 0, 0,
                               hwnd_, reinterpret_cast<HMENU>(kChkCloseId), instance, nullptr);
  ::SendMessageW(chkClose, BM_SETCHECK, BST_CHECKED, 0);
  useDpi(dpiOf(hwnd_));
}

LRESULT TfrmMorvane::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      createControls();
      FormResize();
      return 0;
    case WM_SIZE:
      FormResize();
      return 0;
    case WM_DPICHANGED: {
      // Moved to a monitor of another DPI (or its scale changed): the font, the picture
      // and every length follow, in the place Windows suggests.
      useDpi(HIWORD(wParam));
      const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
      ::SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top,
                     suggested->right - suggested->left, suggested->bottom - suggested->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
      FormResize();
      return 0;
    }
    case WM_GETMINMAXINFO: {
      RECT outer{0, 0, scaledToDpi(kMinClientWidth, dpi_), scaledToDpi(kMinClientHeight, dpi_)};
      ::AdjustWindowRectEx(&outer, WS_OVERLAPPEDWINDOW, FALSE, 0);
      auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
      limits->ptMinTrackSize = {outer.right - outer.left, outer.bottom - outer.top};
      return 0;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      const HDC dc = ::BeginPaint(hwnd_, &ps);
      paint(dc);
      ::EndPaint(hwnd_, &ps);
      return 0;
    }
    case WM_CTLCOLORSTATIC:
      // The read-only memo keeps the white of an editable one.
      if (reinterpret_cast<HWND>(lParam) == mmState) {
        ::SetBkColor(reinterpret_cast<HDC>(wParam), ::GetSysColor(COLOR_WINDOW));
        return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_WINDOW));
      }
      break;
    case WM_COMMAND:
      if (LOWORD(wParam) == kChkCloseId && HIWORD(wParam) == BN_CLICKED) {
        closeTicked_ = ::SendMessageW(chkClose, BM_GETCHECK, 0, 0) == BST_CHECKED;
        form_.setCloseTicked(closeTicked_);
        return 0;
      }
      break;
    case WM_TIMER:
      if (wParam == kTimerId && events_.timerTicked) events_.timerTicked();
      return 0;
    case WM_CLOSE:
      // Closing is the owner's decision: the batch may still be running.
      if (events_.closeAsked) events_.closeAsked();
      return 0;
    case WM_NCDESTROY: {
      // The window's last message: the message loop may end.
      const HWND hwnd = std::exchange(hwnd_, nullptr);
      ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      mmState = chkClose = nullptr;
      ::PostQuitMessage(0);
      return ::DefWindowProcW(hwnd, message, wParam, lParam);
    }
    default:
      break;
  }
  return ::DefWindowProcW(hwnd_, message, wParam, lParam);
}

void TfrmMorvane::FormResize() {
  // The layout is worked out at 96 DPI and drawn at the window's.
  RECT client;
  ::GetClientRect(hwnd_, &client);
  layout_ = formResize(unscaledFromDpi(client.right - client.left, dpi_),
                       unscaledFromDpi(client.bottom - client.top, dpi_));
  const RECT memo = rectOf(layout_.mmState, 0, 0, dpi_);
  ::MoveWindow(mmState, memo.left, memo.top, memo.right - memo.left, memo.bottom - memo.top, TRUE);
  const RECT box = rectOf(kChkClose, layout_.pnlFoot.left + layout_.pnlExec.left,
                          layout_.pnlFoot.top + layout_.pnlExec.top, dpi_);
  ::MoveWindow(chkClose, box.left, box.top, box.right - box.left, box.bottom - box.top, TRUE);
  ::InvalidateRect(hwnd_, nullptr, TRUE);
}

void TfrmMorvane::paint(HDC dc) {
  for (const Rect& panel : {layout_.pnlHead, layout_.pnlFoot}) {
    RECT r = rectOf(panel, 0, 0, dpi_);
    ::DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT);
  }
  // The lamps and the picture, clipped to the head panel as its children are.
  const RECT head = rectOf(layout_.pnlHead, 0, 0, dpi_);
  const int saved = ::SaveDC(dc);
  ::IntersectClipRect(dc, head.left, head.top, head.right, head.bottom);
  const int rowX = layout_.pnlHead.left + layout_.pnlProg.left;
  const int rowY = layout_.pnlHead.top + layout_.pnlProg.top;
  const HPEN pen = ::CreatePen(PS_SOLID, std::max(1, scaledToDpi(1, dpi_)),
                               kLampPen);  // COLORREF has the platform's notation
  const HGDIOBJ oldPen = ::SelectObject(dc, pen);
  for (int i = 0; i < kLampCount; ++i) {
    const HBRUSH brush = ::CreateSolidBrush(lamps_[i]);
    const HGDIOBJ oldBrush = ::SelectObject(dc, brush);
    const RECT lamp = rectOf({kLampLefts[i], kLampTop, kLampSize, kLampSize}, rowX, rowY, dpi_);
    ::Ellipse(dc, lamp.left, lamp.top, lamp.right, lamp.bottom);
    ::SelectObject(dc, oldBrush);
    ::DeleteObject(brush);
  }
  ::SelectObject(dc, oldPen);
  ::DeleteObject(pen);
  if (picture_) {
    const RECT image = rectOf(kImage1, rowX, rowY, dpi_);
    ::DrawIconEx(dc, image.left, image.top, picture_, image.right - image.left,
                 image.bottom - image.top, 0, nullptr, DI_NORMAL);
  }
  ::RestoreDC(dc, saved);
}

void TfrmMorvane::showModel(const FormModel& form) {
  if (form.lamps() != lamps_) {
    lamps_ = form.lamps();
    const RECT head = rectOf(layout_.pnlHead, 0, 0, dpi_);
    ::InvalidateRect(hwnd_, &head, FALSE);
  }
  showMemo(form.shownMemo());
  if (form.closeTicked() != closeTicked_) {
    closeTicked_ = form.closeTicked();
    ::SendMessageW(chkClose, BM_SETCHECK, closeTicked_ ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  if (form.caption() != caption_) {
    caption_ = form.caption();
    ::SetWindowTextW(chkClose, wideText(displayText(caption_)).c_str());
  }
}

// Appends only the bytes past memoShown_, relying on the memo to grow at its end or be emptied.
// With 100 bytes shown, a memo of 130 adds its last 30, while one of 20 clears the control and is
// written whole.
void TfrmMorvane::showMemo(const std::string& memo) {
  if (memo.size() < memoShown_) {  // the memo was emptied
    ::SetWindowTextW(mmState, L"");
    memoShown_ = 0;
  }
  if (memo.size() == memoShown_) return;
  const std::wstring added = wideText(std::string_view(memo).substr(memoShown_), true);
  memoShown_ = memo.size();
  // Append at the end whatever the user selected, and follow the end with the caret.
  const LRESULT end = ::GetWindowTextLengthW(mmState);
  ::SendMessageW(mmState, EM_SETSEL, end, end);
  ::SendMessageW(mmState, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(added.c_str()));
  ::SendMessageW(mmState, EM_SCROLLCARET, 0, 0);
}

void TfrmMorvane::showMemoLine(const FormModel& form, std::size_t shown) {
  showMemo(form.shownMemo());
  // Offsets in the edit control count UTF-16 units with CR LF breaks; its line numbers
  // count the lines as wrapped.
  const std::size_t at = wideText(std::string_view(form.shownMemo()).substr(0, shown), true).size();
  ::SendMessageW(mmState, EM_SETSEL, at, at);
  const LRESULT line = ::SendMessageW(mmState, EM_LINEFROMCHAR, at, 0);
  const LRESULT top = ::SendMessageW(mmState, EM_GETFIRSTVISIBLELINE, 0, 0);
  ::SendMessageW(mmState, EM_LINESCROLL, 0, line - top);
}

void TfrmMorvane::startTimer(int ms) {
  ::SetTimer(hwnd_, kTimerId, static_cast<UINT>(ms), nullptr);
}

void TfrmMorvane::stopTimer() {
  if (hwnd_) ::KillTimer(hwnd_, kTimerId);
}

}  // namespace tesvindo
