#!/usr/bin/python3
"""Writes tests/fill/registered-list.xls: a recipient list as a registered-mail upload keeps it,
an Excel 97 workbook in code page 949 with the columns 수수료 환부 규격 중량 수취인 우편번호
기본주소 상세주소 문서번호 문서제목, no sheet "원본" and no status column. A first sheet of notes
names no address, so the list is the second sheet. The postcode column holds numbers shown with
five digits, as a user keeps them.

LibreOffice writes the workbook (through python3-uno, in an office of the script's own on a
private profile and pipe); the workbook's code page record is then set to 949, as Korean Excel
writes it.

Usage: tests/fill/makeRegisteredList.py [OUT]   (default: tests/fill/registered-list.xls)
"""
import os
import pathlib
import shutil
import struct
import subprocess
import sys
import tempfile
import time

import uno
from com.sun.star.beans import PropertyValue

HERE = pathlib.Path(__file__).resolve().parent

HEADINGS = ["수수료", "환부", "규격", "중량", "수취인", "우편번호", "기본주소", "상세주소",
            "문서번호", "문서제목"]

# fee, weight, name, postcode (a number or empty), address, detail — the document title says
# what the row shows.
ROWS = [
    (2500, 25, "김민준", None, "서울 종로구 세종대로 175", "", "도로명: 0으로 시작하는 우편번호"),
    (2500, 25, "이서연", 3172, "서울 종로구 세종대로 175", "", "우편번호 있음: 건너뜀"),
    (2500, 30, "박지훈", None, "서울 강동구 성내1동", "111-3", "지번이 상세주소에"),
    (2500, 25, "최수아", None, "경기 광주군 오포읍 신현리", "", "바뀐 이름: 광주시"),
    (2500, 25, "정예준", None, "부산 없는구 없는동", "", "찾지 못함"),
    (2500, 25, "강하은", None, "", "주소 없이 상세주소만", "주소 없음: 건너뜀"),
]

CODEPAGE_RECORD = 0x0042
CODEPAGE_949 = 949


def prop(name, value):
    p = PropertyValue()
    p.Name = name
    p.Value = value
    return p


def connect(pipe, office):
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext(
        "com.sun.star.bridge.UnoUrlResolver", local)
    for _ in range(200):
        if office.poll() is not None:
            raise SystemExit("LibreOffice ended before it could be reached")
        try:
            return resolver.resolve(f"uno:pipe,name={pipe};urp;StarOffice.ComponentContext")
        except Exception:
            time.sleep(0.1)
    raise SystemExit("LibreOffice could not be reached")


def write_workbook(context, path):
    desktop = context.ServiceManager.createInstanceWithContext(
        "com.sun.star.frame.Desktop", context)
    doc = desktop.loadComponentFromURL("private:factory/scalc", "_blank", 0,
                                       (prop("Hidden", True),))
    sheets = doc.Sheets
    sheets.getByIndex(0).Name = "안내"
    notes = sheets.getByIndex(0)
    notes.getCellByPosition(0, 0).String = "항목"
    notes.getCellByPosition(1, 0).String = "내용"
    notes.getCellByPosition(0, 1).String = "접수"
    notes.getCellByPosition(1, 1).String = "등기 우편 접수 목록"
    sheets.insertNewByName("등기", 1)
    sheet = sheets.getByName("등기")
    for c, heading in enumerate(HEADINGS):
        sheet.getCellByPosition(c, 0).String = heading
    five_digits = doc.NumberFormats.queryKey("00000", doc.CharLocale, False)
    if five_digits == -1:
        five_digits = doc.NumberFormats.addNew("00000", doc.CharLocale)
    sheet.getCellRangeByName(f"F2:F{len(ROWS) + 1}").NumberFormat = five_digits
    for r, (fee, weight, name, postcode, address, detail, title) in enumerate(ROWS, start=1):
        sheet.getCellByPosition(0, r).Value = fee
        sheet.getCellByPosition(1, r).String = "N"
        sheet.getCellByPosition(2, r).String = "규격"
        sheet.getCellByPosition(3, r).Value = weight
        sheet.getCellByPosition(4, r).String = name
        if postcode is not None:
            sheet.getCellByPosition(5, r).Value = postcode
        if address:
            sheet.getCellByPosition(6, r).String = address
        if detail:
            sheet.getCellByPosition(7, r).String = detail
        sheet.getCellByPosition(8, r).String = f"2024-{r:03d}"
        sheet.getCellByPosition(9, r).String = title
    doc.storeToURL(uno.systemPathToFileUrl(str(path)), (prop("FilterName", "MS Excel 97"),))
    doc.close(True)
    desktop.terminate()


def set_code_page(path, code_page):
    """Sets the value of the workbook's one CODEPAGE record (type 0x42, two bytes)."""
    data = bytearray(path.read_bytes())
    marker = struct.pack("<HH", CODEPAGE_RECORD, 2)
    found = [i for i in range(len(data) - 6) if data[i:i + 4] == marker]
    if len(found) != 1:
        raise SystemExit(f"expected one code page record, found {len(found)}")
    data[found[0] + 4:found[0] + 6] = struct.pack("<H", code_page)
    path.write_bytes(bytes(data))


def main():
    out = pathlib.Path(sys.argv[1]).resolve() if len(sys.argv) > 1 else HERE / "registered-list.xls"
    work = pathlib.Path(tempfile.mkdtemp(prefix="mailora-fixture-"))
    pipe = f"mailora-fixture-{os.getpid()}"
    office = subprocess.Popen(
        ["soffice", "--headless", "--invisible", "--norestore", "--nologo",
         f"-env:UserInstallation={uno.systemPathToFileUrl(str(work / 'profile'))}",
         f"--accept=pipe,name={pipe};urp;"],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, cwd=work)
    try:
        write_workbook(connect(pipe, office), work / "list.xls")
        office.wait(timeout=60)
        set_code_page(work / "list.xls", CODEPAGE_949)
        shutil.copyfile(work / "list.xls", out)
    finally:
        if office.poll() is None:
            office.terminate()
            office.wait(timeout=30)
        shutil.rmtree(work, ignore_errors=True)
    print(out)


if __name__ == "__main__":
    main()
