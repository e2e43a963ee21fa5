#!/usr/bin/env python3
"""Writes examples/recipients.xlsx: a small recipient list in the template's columns (성명 직함
우편번호 주소 상세주소 메모 상태) with rows of every route and outcome of a search run. The
workbook is the template's parts with the rows added, so it opens as the template does.

Usage: examples/makeRecipients.py [OUT]   (default: examples/recipients.xlsx)
"""
import pathlib
import sys
import zipfile
from xml.sax.saxutils import escape

ROOT = pathlib.Path(__file__).resolve().parent.parent
PARTS = ROOT / "templates" / "workbook"

# name, title, postcode, address, detail, memo — the memo says what the row shows.
ROWS = [
    ("김민준", "부장", "", "서울 중구 회현1가", "", "동네: 책에서 바로"),
    ("이서연", "과장", "", "서울 종로구 청운동", "", "동네"),
    ("박지훈", "대리", "", "부산 동구 범일4동", "", "동네"),
    ("최수아", "", "", "세종 가람동", "", "세종: 구 없는 시"),
    ("정예준", "원장", "", "대구 달성군 옥포면 기세리", "", "리(마을)"),
    ("강하은", "", "", "서울 중구 신당동 한진그랑빌아파트", "103동 1402호", "아파트 동"),
    ("조도윤", "실장", "", "서울 노원구 상계동 주공아파트", "705동 1203호", "아파트 동"),
    ("윤지아", "", "", "서울 중구 명동2가 54", "명동빌딩 3층", "지번: 서비스"),
    ("장시우", "팀장", "", "서울 강동구 성내1동 111-3", "", "지번: 서비스"),
    ("임서윤", "", "", "서울 서대문구 북가좌동 317-12 동화빌라", "201호", "지번과 건물"),
    ("한주원", "교수", "", "서울 관악구 신림동 산56-1", "서울대학교 301동", "산 지번"),
    ("오하준", "", "", "서울 종로구 세종대로 175", "", "도로명: 서비스"),
    ("서지우", "이사", "", "서울 강남구 테헤란로 152", "강남파이낸스센터 20층", "도로명"),
    ("신유나", "", "", "서울 마포구 월드컵북로 396", "", "도로명"),
    ("권민서", "사장", "", "서울 서대문우체국 사서함", "", "사서함"),
    ("황준서", "", "", "서울 송파구 거여동 사서함 138-1", "", "사서함 번호"),
    ("안채원", "", "", "경기 광주군 오포읍 신현리", "", "바뀐 이름: 광주시"),
    ("송현우", "주임", "", "경기도 고양시 일산구 주엽동", "", "바뀐 이름"),
    ("전다은", "", "", "경기 여주군 여주읍 상리", "", "바뀐 이름: 상동"),
    ("홍지호", "", "", "서울 강남 역삼1동", "", "두 번째 읽기"),
    ("유소율", "", "", "부산 없는구 없는동", "", "찾지 못함"),
    ("고은우", "", "", "서울 없는구 없는로 5", "", "도로명: 서비스가 모름"),
    ("문예린", "", "", "서울 강남 역삼1동 100", "", "지번: 서비스가 모름, 두 번째 검색"),
    ("남궁민", "", "", "서울 강동구 없는동 12", "", "지번: 어디서도 찾지 못함"),
    ("양건우", "차장", "110-030", "서울 종로구 청운동", "", "우편번호 있음: 건너뜀"),
    ("손하린", "", "0", "서울 중구 약수동 남산타운아파트", "5동 101호", "우편번호 0: 검색"),
    ("배서준", "", "", "", "주소 없이 상세주소만", "주소 없음: 건너뜀"),
    ("백지민", "대표", "", "경북 울릉군 북면 천부리", "", "섬"),
]


def cell(ref, text, style=None):
    s = f' s="{style}"' if style is not None else ""
    return f'<c r="{ref}"{s} t="inlineStr"><is><t>{escape(text)}</t></is></c>'


def sheet_xml():
    template = (PARTS / "xl/worksheets/sheet1.xml").read_text(encoding="utf-8")
    rows = []
    for i, values in enumerate(ROWS, start=2):
        cells = []
        for column, text in zip("ABCDEF", values):
            if text:
                cells.append(cell(f"{column}{i}", text, 1 if column == "C" else None))
        rows.append(f'    <row r="{i}">' + "".join(cells) + "</row>")
    last = len(ROWS) + 1
    xml = template.replace('<dimension ref="A1:G1"/>', f'<dimension ref="A1:G{last}"/>')
    return xml.replace("  </sheetData>", "\n".join(rows) + "\n  </sheetData>")


def main():
    out = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "examples/recipients.xlsx"
    names = ["[Content_Types].xml", "_rels/.rels", "xl/workbook.xml",
             "xl/_rels/workbook.xml.rels", "xl/styles.xml", "xl/worksheets/sheet1.xml"]
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
        for name in names:
            data = sheet_xml().encode("utf-8") if name.endswith("sheet1.xml") else (PARTS / name).read_bytes()
            info = zipfile.ZipInfo(name, date_time=(2000, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            z.writestr(info, data)
    print(out)


if __name__ == "__main__":
    main()
